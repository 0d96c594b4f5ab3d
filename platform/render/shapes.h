#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/pixel_buffer.h"

namespace platform::render {

// Anti-aliased fills in buffer pixels: x to the right, y downward from the top-left corner,
// pixel (i, j) covering [i, i + 1) x [j, j + 1).
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

void FillRect(PixelBuffer& target, Box box, float cornerRadius, Rgba8 color);
// Whole rows from `top` colour at the box's top edge to `bottom` at its bottom edge, opaque.
void FillVerticalGradient(PixelBuffer& target, Box box, Rgba8 top, Rgba8 bottom);
void FillEllipse(PixelBuffer& target, Box box, Rgba8 color);
// A line of the given width with round ends.
void FillCapsule(PixelBuffer& target, Vec2 from, Vec2 to, float width, Rgba8 color);
// A ring of radius `radius` (to the middle of its stroke) between two angles in radians,
// measured from +x towards the top of the screen, with round ends.
void FillArc(PixelBuffer& target, Vec2 centre, float radius, float width, float fromAngle,
             float toAngle, Rgba8 color);
// A convex polygon, corners given in order.
void FillConvexPolygon(PixelBuffer& target, const Vec2* corners, int count, Rgba8 color);

// A coverage mask (0..255 a pixel, rows of `width`) painted in `color` with its top-left pixel
// at (x0, y0).
struct CoverageMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    // Per row, the columns [first, last) that have any coverage: glyphs leave most of a
    // text's box empty. Set by FindRuns once `alpha` is filled.
    std::vector<std::uint16_t> runs;
    void FindRuns();
};
void BlendMask(PixelBuffer& target, const CoverageMask& mask, int x0, int y0, Rgba8 color);

}  // namespace platform::render
