#pragma once

#include <optional>

#include "platform/core/pointer_tracker.h"

union SDL_Event;

namespace platform::sdl {

// A pointer event as the window reports it: window units, origin top-left.
struct WindowPointer {
    PointerEvent::Kind kind = PointerEvent::Kind::Move;
    long long finger = PointerEvent::kMouse;
    float x = 0, y = 0;
};

// The pointer event an SDL event carries: the left mouse button and its motion, and fingers
// (whose positions are fractions of the window, `windowWidth` x `windowHeight` units). Nothing
// for any other event, for touches SDL also reports as mouse events, or for other buttons.
std::optional<WindowPointer> WindowPointerOf(const SDL_Event& event, int windowWidth,
                                             int windowHeight);

}  // namespace platform::sdl
