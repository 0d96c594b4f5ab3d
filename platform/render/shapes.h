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

// The edge coverage a rounded rectangle or disc works out in one buffer row: pixels
// [leftFrom, leftTo) and [rightFrom, rightTo), 0..255 each, from `offset` on in a run of
// bytes, the right side's after the left's.
struct EdgeRow {
    int y;
    int leftFrom, leftTo, rightFrom, rightTo;
    // A disc's row before it is clipped: the pixels it touches at all and those it covers
    // whole, [outerFrom, outerTo) and [innerFrom, innerTo).
    int outerFrom = 0, outerTo = 0, innerFrom = 0, innerTo = 0;
    std::uint32_t offset = 0;
};
// One shape's edge rows, in order of y, as worked out before (ShapeEdgeCache).
struct ShapeEdges {
    const EdgeRow* rows = nullptr;
    int count = 0;
    const std::uint8_t* bytes = nullptr;
    // The row at y, or none.
    const EdgeRow* Find(int y) const;
};
// Takes the edge coverage of a shape row by row (the offset left to it): the room for a row's
// bytes (a few to spare past the end), or none to drop the shape.
class EdgeRecorder {
public:
    virtual std::uint8_t* Row(const EdgeRow& row) = 0;

protected:
    ~EdgeRecorder() = default;
};
// The spare bytes a recorder gives past a row's end: coverage is worked out four pixels at a
// time.
constexpr int kEdgeSlack = 4;

// `edges`, when given, holds the coverage of the shape's edges as recorded below for the same
// shape and buffer size; rows and pixels it lacks are worked out.
void FillRect(PixelBuffer& target, Box box, float cornerRadius, Rgba8 color,
              const ShapeEdges* edges = nullptr);
// Whole rows from `top` colour at the box's top edge to `bottom` at its bottom edge, opaque.
void FillVerticalGradient(PixelBuffer& target, Box box, Rgba8 top, Rgba8 bottom);
void FillEllipse(PixelBuffer& target, Box box, Rgba8 color, const ShapeEdges* edges = nullptr);
// The edge coverage FillRect and FillEllipse work out for a shape over the whole of a buffer of
// the given size, without painting.
void RecordRectEdges(int width, int height, Box box, float cornerRadius, EdgeRecorder& recorder);
void RecordEllipseEdges(int width, int height, Box box, EdgeRecorder& recorder);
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
