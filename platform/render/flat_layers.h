#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/render/pixel_buffer.h"
#include "platform/render/shapes.h"

namespace platform::render {

// What lies under a part of a frame: every pixel of a row the same colour, from `top` at the
// box's top edge to `bottom` at its bottom edge, as FillVerticalGradient paints it.
struct LayerBase {
    Box box;
    Rgba8 top, bottom;
};

// A rectangle without rounded corners, painted over the base (the cell tints, the grid, the
// paths, a dialog's veil): over one colour its pixels come out alike all along a run of a row.
struct FlatLayer {
    int index;  // its place in the draw list
    Box box;
    Rgba8 color;
};

// How FillRect covers one row of a square-cornered box within the clip's columns: columns
// [x0, inner0) and [inner1, x1) are its partly covered edge pixels (at most one each), those
// between them `middle`; coverages 0..255, worked out in FillRect's own operations.
struct FlatRow {
    int x0 = 0, inner0 = 0, inner1 = 0, x1 = 0;
    int left = 0, middle = 0, right = 0;
};
FlatRow FlatRectRow(Box box, const PixelRect& clip, int y);
// The rows FillRect paints of the box, within the clip.
void FlatRectRows(Box box, const PixelRect& clip, int& first, int& last);

// Reused between calls, one per painting thread.
struct FoldScratch {
    std::vector<FlatLayer> layers;
    std::vector<int> limits, reaching;
    struct Run {
        int from, to, limit;
    };
    std::vector<Run> limitRuns;
    std::vector<int> events, breaks, limitBreaks, edges;
    std::vector<std::pair<int, int>> layerRows;  // each layer's rows, unclipped
    struct Active {
        const FlatLayer* layer;
        FlatRow row;
    };
    std::vector<Active> active;
    struct Segment {
        int from, to, limit;
        Rgba8 color;
    };
    std::vector<Segment> segments, spans;
};

// Paints every pixel of the target's clip once: the base's colour with the layers over it,
// in order, each only where `limits[x - clip.left]` (the first draw-list index there that is
// not a flat layer) is above its own index. The pixels come out as painting the base and then the
// layers one by one would leave them.
void PaintFlatLayers(PixelBuffer& target, const LayerBase& base,
                     const std::vector<FlatLayer>& layers, const std::vector<int>& limits,
                     FoldScratch& scratch);

}  // namespace platform::render
