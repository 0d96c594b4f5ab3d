#pragma once

namespace platform::sdl {

// The part of the window's drawable pixels the game draws in.
struct GameArea {
    int x = 0, y = 0;  // top-left corner, pixels from the drawable's top-left
    int width = 0, height = 0;
};

// The largest 9:16 portrait area that fits in a drawable of this size, centred: the board's
// formulas always see a portrait screen, whatever shape the window has.
GameArea FitPortrait(int drawableWidth, int drawableHeight);

// A window point (top-left origin, window units) as a game screen point (pixels of the game
// area, bottom-left origin, y up). `pixelsPerUnit` is the drawable's pixels per window unit.
struct ScreenPoint {
    float x = 0, y = 0;
};
ScreenPoint WindowToScreen(const GameArea& area, float pixelsPerUnit, float windowX, float windowY);

}  // namespace platform::sdl
