/*
 * Paints a vertical gradient and a stack of plain rectangles over it straight into the target's
 * clip, giving the coverage that painting them one by one would. PaintFlatLayers first collects
 * the rows where some layer's coverage changes. At such a row it cuts the clip's width into
 * segments within which each layer covers every pixel alike, and blends the layers once per
 * segment instead of once per pixel. Rows in between reuse the segments, or copy the row above
 * when the gradient's colour is the same too. FoldScratch carries the working lists, so their
 * storage is reused between calls.
 */
#include "platform/render/flat_layers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/render/spans.h"

namespace platform::render {

namespace {

// As shapes.cpp clamps a shape's pixels to the clip.
void PixelRange(float from, float to, int low, int high, int& first, int& last) {
    // The range is half open: 2.3 to 5.6 gives first 2 and last 6, so pixels 2 to 5. Clamping
    // `last` from `first` upwards makes a box outside the clip an empty range, never a negative
    // one.
    first = std::clamp(static_cast<int>(std::floor(from)), low, high);
    last = std::clamp(static_cast<int>(std::ceil(to)), first, high);
}

// Samples the gradient at the row's centre. Over a box from 0 to 2, row 0 has t = 0.25, so a
// channel going from 100 to 200 gives 125. Rows outside the box take the nearer end's colour, and
// the minimum height of 1 keeps the division from meeting zero.
Rgba8 BaseColour(const LayerBase& base, int y) {
    float height = std::max(base.box.Height(), 1.0f);
    float t = std::clamp((y + 0.5f - base.box.top) / height, 0.0f, 1.0f);
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(a + (b - a) * t + 0.5f);
    };
    return {mix(base.top.r, base.bottom.r), mix(base.top.g, base.bottom.g),
            mix(base.top.b, base.bottom.b), 255};
}

bool operator!=(Rgba8 a, Rgba8 b) {
    return a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
}

}  // namespace

void FlatRectRows(Box box, const PixelRect& clip, int& first, int& last) {
    PixelRange(box.top, box.bottom, clip.top, clip.bottom, first, last);
}

// Splits the row into a left edge column, a middle and a right edge column, each with one
// coverage. A box from 2.3 to 5.6 gives x0 = 2, inner0 = 3, inner1 = 5 and x1 = 6: column 2 is
// covered 0.7, columns 3 and 4 fully and column 5 0.6, each times the row's vertical share. An
// edge cut off by the clip leaves no edge column.
FlatRow FlatRectRow(Box box, const PixelRect& clip, int y) {
    FlatRow row;
    PixelRange(box.left, box.right, clip.left, clip.right, row.x0, row.x1);
    row.inner0 = std::clamp(static_cast<int>(std::ceil(box.left)), row.x0, row.x1);
    row.inner1 = std::clamp(static_cast<int>(std::floor(box.right)), row.inner0, row.x1);
    float cx = (box.left + box.right) * 0.5f, cy = (box.top + box.bottom) * 0.5f;
    float hx = box.Width() * 0.5f, hy = box.Height() * 0.5f;
    float py = y + 0.5f;
    float dy = std::fabs(py - cy);
    // The part of this pixel row that the box overlaps: with the top at 10.25, row 10 gets 11 -
    // 10.25 = 0.75.
    float vertical =
        std::clamp(std::min(py + 0.5f, box.bottom) - std::max(py - 0.5f, box.top), 0.0f, 1.0f);
    if (dy <= hy) {
        row.middle = CoverageToFixed(vertical);
        if (row.x0 < row.inner0)
            row.left = CoverageToFixed(vertical * (static_cast<float>(row.x0 + 1) - box.left));
        if (row.inner1 < row.x1)
            row.right = CoverageToFixed(vertical * (box.right - static_cast<float>(row.inner1)));
        return row;
    }
    // A row whose pixel centres lie outside the box: FillRect covers it as a corner row of
    // radius 0, by the distance from the box, in these very operations.
    float qy = dy - hy;
    auto corner = [&](int x) {
        float qx = std::fabs(x + 0.5f - cx) - hx;
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
        return CoverageToFixed(std::min(std::clamp(0.5f - d, 0.0f, 1.0f), vertical));
    };
    // For a middle column the nearest point of the box is straight above or below, so the distance
    // is `qy` alone. With the top at 10.75, row 10 has its centre 0.25 outside and gets 0.5 - 0.25
    // = 0.25.
    row.middle = CoverageToFixed(std::min(vertical, std::clamp(0.5f - (dy - hy), 0.0f, 1.0f)));
    if (row.x0 < row.inner0) row.left = corner(row.x0);
    if (row.inner1 < row.x1) row.right = corner(row.inner1);
    return row;
}

// `limits` needs one entry for each column of the clip, starting at clip.left, and `layers` must
// be in painting order. Every pixel of the clip is overwritten with an opaque colour.
void PaintFlatLayers(PixelBuffer& target, const LayerBase& base,
                     const std::vector<FlatLayer>& layers, const std::vector<int>& limits,
                     FoldScratch& scratch) {
    const PixelRect& clip = target.clip;
    if (clip.Empty()) return;
    // Between two of these rows every layer covers each row alike.
    scratch.events.clear();
    // Halving the integer limits leaves room for first + 1 and last - 1 below without overflow.
    const PixelRect anyRow{clip.left, std::numeric_limits<int>::min() / 2, clip.right,
                           std::numeric_limits<int>::max() / 2};
    scratch.layerRows.clear();
    for (const FlatLayer& layer : layers) {
        int first, last;
        FlatRectRows(layer.box, anyRow, first, last);
        // Only a layer's first and last rows can be partly covered. A box from 10.25 to 20.5 gives
        // events 10, 11, 20 and 21: a partial row, the full rows 11 to 19, a partial row, and the
        // first row without it. The clip's top row needs no event, since it is always built.
        for (int row : {first, first + 1, last - 1, last})
            if (row > clip.top && row < clip.bottom) scratch.events.push_back(row);
        scratch.layerRows.push_back({first, last});
    }
    std::sort(scratch.events.begin(), scratch.events.end());
    scratch.limitBreaks.clear();
    for (int x = clip.left + 1; x < clip.right; ++x)
        if (limits[x - clip.left] != limits[x - clip.left - 1]) scratch.limitBreaks.push_back(x);

    auto nextEvent = scratch.events.begin();
    // Must start true: the first row has no painted row above it to copy and no segments yet.
    bool rebuild = true;
    Rgba8 shownBase{};
    const std::size_t rowBytes = static_cast<std::size_t>(clip.right - clip.left) * 4;
    for (int y = clip.top; y < clip.bottom; ++y) {
        // Layers may share an event row, so all events up to this row are used up together.
        while (nextEvent != scratch.events.end() && *nextEvent <= y) {
            rebuild = true;
            ++nextEvent;
        }
        const Rgba8 under = BaseColour(base, y);
        std::uint8_t* pixels = target.Row(y);
        if (!rebuild && !(under != shownBase)) {
            // The row above came out the same: copying it beats filling its runs again.
            std::memcpy(pixels + clip.left * 4, target.Row(y - 1) + clip.left * 4, rowBytes);
            continue;
        }
        if (rebuild) {
            scratch.active.clear();
            scratch.edges.clear();
            scratch.edges.push_back(clip.left);
            scratch.edges.push_back(clip.right);
            for (std::size_t i = 0; i < layers.size(); ++i) {
                const auto [first, last] = scratch.layerRows[i];
                if (y < first || y >= last) continue;
                FlatRow row = FlatRectRow(layers[i].box, clip, y);
                if (row.x0 >= row.x1) continue;
                scratch.active.push_back({&layers[i], row});
                scratch.edges.insert(scratch.edges.end(), {row.x0, row.inner0, row.inner1, row.x1});
            }
            // The columns where other shapes begin are sorted already: only the layers' edges
            // need sorting before the two are merged.
            std::sort(scratch.edges.begin(), scratch.edges.end());
            scratch.breaks.resize(scratch.edges.size() + scratch.limitBreaks.size());
            std::merge(scratch.edges.begin(), scratch.edges.end(), scratch.limitBreaks.begin(),
                       scratch.limitBreaks.end(), scratch.breaks.begin());
            // Dropping repeated columns leaves no segment of zero width; the merged list is
            // sorted, so equal values are adjacent.
            scratch.breaks.erase(std::unique(scratch.breaks.begin(), scratch.breaks.end()),
                                 scratch.breaks.end());
            scratch.segments.clear();
            for (std::size_t i = 0; i + 1 < scratch.breaks.size(); ++i) {
                int from = scratch.breaks[i], to = scratch.breaks[i + 1];
                // The limit is read at the first column only, since each change of limit also
                // starts a segment.
                scratch.segments.push_back({from, to, limits[from - clip.left], {}});
            }
        }
        // When only the gradient's colour has changed, the segments still hold and just their
        // colours are worked out again.
        if (rebuild || under != shownBase) {
            for (FoldScratch::Segment& segment : scratch.segments)
                segment.color = under;
            // Layer by layer, so each segment takes them in the draw list's order.
            auto segments = scratch.segments.begin();
            for (const FoldScratch::Active& a : scratch.active) {
                const FlatRow& row = a.row;
                // x0 is itself one of the breaks, so the search lands exactly on the segment that
                // starts there.
                auto first = std::lower_bound(
                    segments, scratch.segments.end(), row.x0,
                    [](const FoldScratch::Segment& s, int x) { return s.from < x; });
                for (auto s = first; s != scratch.segments.end() && s->from < row.x1; ++s) {
                    // From its limit on, a column leaves layers out; a limit of 3 lets only
                    // indices 0 to 2 paint there.
                    if (a.layer->index >= s->limit) continue;
                    // inner0 and inner1 are breaks too, so a segment lies wholly in one of the
                    // three parts and its first column decides for all of it.
                    int coverage = s->from < row.inner0    ? row.left
                                   : s->from >= row.inner1 ? row.right
                                                           : row.middle;
                    std::uint8_t pixel[4] = {s->color.r, s->color.g, s->color.b, 255};
                    BlendPixel(pixel, a.layer->color, coverage);
                    s->color = {pixel[0], pixel[1], pixel[2], 255};
                }
            }
            // Neighbours of one colour are written as one run.
            scratch.spans.clear();
            for (const FoldScratch::Segment& segment : scratch.segments) {
                if (!scratch.spans.empty() && scratch.spans.back().to == segment.from &&
                    !(scratch.spans.back().color != segment.color))
                    scratch.spans.back().to = segment.to;
                else
                    scratch.spans.push_back(segment);
            }
            shownBase = under;
            rebuild = false;
        }
        for (const FoldScratch::Segment& span : scratch.spans)
            FillSpan(pixels, span.from, span.to, span.color);
    }
}

}  // namespace platform::render
