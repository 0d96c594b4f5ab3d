/*
 * Fits a centred portrait area into the drawable, then maps window points into it with y flipped
 * upward.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

namespace platform::sdl {

GameArea FitPortrait(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return {};
    // Integer arithmetic keeps the area exact: width / height = 9 / 16 whenever it can be.
    long long w = drawableWidth, h = drawableHeight;
    long long width = std::min(w, h * 9 / 16);
    // Both divisions round down: 1920x1080 gives width 607, then height 1079, placed at x 656, y
    // 0.
    long long height = std::min(h, width * 16 / 9);
    width = std::max(1LL, width);
    height = std::max(1LL, height);
    return {static_cast<int>((w - width) / 2), static_cast<int>((h - height) / 2),
            static_cast<int>(width), static_cast<int>(height)};
}

ScreenPoint WindowToScreen(const GameArea& area, float pixelsPerUnit, float windowX,
                           float windowY) {
    float px = windowX * pixelsPerUnit - static_cast<float>(area.x);
    float py = windowY * pixelsPerUnit - static_cast<float>(area.y);
    // Nothing is clamped: a point on the bars comes out negative or beyond the area's size.
    return {px, static_cast<float>(area.height) - py};
}

}  // namespace platform::sdl
