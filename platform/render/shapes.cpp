#include "platform/render/shapes.h"

#include "platform/render/spans.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render {

Rgba8 ToRgba8(Color c) {
    auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

namespace {

constexpr float kPi = 3.14159265358979f;

float Coverage(float signedDistance) {
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

// Pixel range [first, last) covering [from, to), clamped to [low, high).
void PixelRange(float from, float to, int low, int high, int& first, int& last) {
    first = std::clamp(static_cast<int>(std::floor(from)), low, high);
    last = std::clamp(static_cast<int>(std::ceil(to)), first, high);
}

void Columns(const PixelBuffer& target, float from, float to, int& first, int& last) {
    PixelRange(from, to, target.clip.left, target.clip.right, first, last);
}

void Rows(const PixelBuffer& target, float from, float to, int& first, int& last) {
    PixelRange(from, to, target.clip.top, target.clip.bottom, first, last);
}

// A span whose pixels are all covered alike: whole ones take the fast fill.
void CoverSpan(std::uint8_t* row, int from, int to, Rgba8 color, float coverage) {
    int fixed = CoverageToFixed(coverage);
    if (fixed >= 255) {
        FillSpan(row, from, to, color);
        return;
    }
    BlendSpan(row, from, to, color, Div255(color.a * fixed));
}

// One pixel with a coverage worked out in floating point, at an edge.
void BlendEdge(std::uint8_t* p, Rgba8 color, float coverage) {
    BlendPixel(p, color, CoverageToFixed(coverage));
}

// Paints every pixel of the box by the coverage its centre's signed distance gives.
template <class Distance>
void FillByDistance(PixelBuffer& target, Box bounds, Rgba8 color, Distance&& distance) {
    int x0, x1, y0, y1;
    Columns(target, bounds.left - 1, bounds.right + 1, x0, x1);
    Rows(target, bounds.top - 1, bounds.bottom + 1, y0, y1);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = target.Row(y);
        for (int x = x0; x < x1; ++x) {
            float c = Coverage(distance(x + 0.5f, y + 0.5f));
            if (c > 0) BlendEdge(row + x * 4, color, c);
        }
    }
}

float SegmentDistance(float px, float py, Vec2 a, Vec2 b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Four pixels' coverages at once, in the same float operations, in the same order, as one at a
// time: the lanes give the same bits. Each Cover4 writes the 0..255 coverages of pixels x to
// x + 3 of its row.
#if defined(__SSE2__)
using Floats = __m128;

Floats Columns4(int x) {
    return _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3)), _mm_set1_ps(0.5f));
}

// CoverageToFixed(Coverage(d)) of four signed distances.
void FixedCoverage4(Floats coverage, std::uint8_t* out) {
    coverage = _mm_min_ps(_mm_max_ps(coverage, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    __m128i fixed =
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(coverage, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    fixed = _mm_packs_epi32(fixed, fixed);
    int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(fixed, fixed));
    std::memcpy(out, &bytes, 4);
}

Floats Coverage4(Floats signedDistance) {
    return _mm_sub_ps(_mm_set1_ps(0.5f), signedDistance);
}
#endif

// Paints pixels [from, to) of a row by the coverages `cover4` gives, a few dozen at a time.
template <class Cover4>
void BlendCovered(std::uint8_t* row, int from, int to, Rgba8 color, Cover4&& cover4) {
    constexpr int kChunk = 64;
    std::uint8_t coverage[kChunk];
    for (int x = from; x < to; x += kChunk) {
        int n = std::min(kChunk, to - x);
        for (int i = 0; i < n; i += 4)
            cover4(x + i, coverage + i);
        BlendCoverage(row + x * 4, coverage, n, color);
    }
}

// The widest rounded corner whose coverage is worked out ahead, in pixels.
constexpr int kKnownCorner = 256;

// The coverage of a rounded rectangle's corner pixels along one row.
struct CornerRow {
    float cx, inset, qy, radius, vertical;

    int At(int x) const {
        float qx = std::fabs(x + 0.5f - cx) - inset;
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
        return CoverageToFixed(std::min(Coverage(d), vertical));
    }

    // Pixels [from, to) into `out`, four at a time where the processor can: up to three bytes
    // past the end are written.
    void Fill(int from, int to, std::uint8_t* out) const {
#if defined(__SSE2__)
        const Floats vcx = _mm_set1_ps(cx), vinset = _mm_set1_ps(inset);
        const Floats vqy = _mm_set1_ps(qy), vradius = _mm_set1_ps(radius);
        const Floats zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
        const Floats oy = _mm_set1_ps(std::max(qy, 0.0f)), vvertical = _mm_set1_ps(vertical);
        const Floats magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        for (int x = from; x < to; x += 4) {
            Floats qx = _mm_sub_ps(_mm_and_ps(_mm_sub_ps(Columns4(x), vcx), magnitude), vinset);
            Floats ox = _mm_max_ps(qx, zero);
            Floats d = _mm_sub_ps(
                _mm_add_ps(_mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(ox, ox), _mm_mul_ps(oy, oy))),
                           _mm_min_ps(_mm_max_ps(qx, vqy), zero)),
                vradius);
            Floats c = _mm_min_ps(_mm_max_ps(Coverage4(d), zero), one);
            FixedCoverage4(_mm_min_ps(c, vvertical), out + (x - from));
        }
#else
        for (int x = from; x < to; ++x)
            out[x - from] = static_cast<std::uint8_t>(At(x));
#endif
    }
};

void FillRectRows(PixelBuffer& target, Box box, float radius, Rgba8 color, const ShapeEdges* edges,
                  EdgeRecorder* record) {
    if (box.Width() <= 0 || box.Height() <= 0 || color.a == 0) return;
    radius = std::clamp(radius, 0.0f, std::min(box.Width(), box.Height()) * 0.5f);
    float cx = (box.left + box.right) * 0.5f, cy = (box.top + box.bottom) * 0.5f;
    float hx = box.Width() * 0.5f, hy = box.Height() * 0.5f;
    int x0, x1, y0, y1;
    Columns(target, box.left, box.right, x0, x1);
    Rows(target, box.top, box.bottom, y0, y1);
    // Columns fully inside the box horizontally.
    int inner0 = std::clamp(static_cast<int>(std::ceil(box.left)), x0, x1);
    int inner1 = std::clamp(static_cast<int>(std::floor(box.right)), inner0, x1);
    // A box's left and right edges each share at most one column with the columns inside it.
    float edgeVertical = -1;
    int leftEdge = 0, rightEdge = 0;
    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f;
        float dy = std::fabs(py - cy);
        float vertical =
            std::clamp(std::min(py + 0.5f, box.bottom) - std::max(py - 0.5f, box.top), 0.0f, 1.0f);
        if (dy <= hy - radius) {
            if (record) continue;
            std::uint8_t* row = target.Row(y);
            // Between the corners: only the left and right edge pixels are partly covered.
            // The edge columns' coverage changes only in the top and bottom rows.
            if (vertical != edgeVertical) {
                edgeVertical = vertical;
                for (int x = x0; x < inner0; ++x)
                    leftEdge = CoverageToFixed(vertical * (static_cast<float>(x + 1) - box.left));
                for (int x = inner1; x < x1; ++x)
                    rightEdge = CoverageToFixed(vertical * (box.right - static_cast<float>(x)));
            }
            CoverSpan(row, inner0, inner1, color, vertical);
            if (x0 < inner0) BlendPixel(row + x0 * 4, color, leftEdge);
            if (inner1 < x1) BlendPixel(row + inner1 * 4, color, rightEdge);
            continue;
        }
        // A corner row: only the columns beside the corners need the distance test; the
        // columns between them are covered as the straight edge covers them. Coverage only grows
        // towards the middle, so a binary search finds the few pixels on the curve itself, and
        // those inside it are filled whole.
        const CornerRow curve{cx, hx - radius, dy - (hy - radius), radius, vertical};
        int straight0 = std::clamp(static_cast<int>(std::ceil(box.left + radius)), x0, x1);
        int straight1 = std::clamp(static_cast<int>(std::floor(box.right - radius)), straight0, x1);
        if (record) {
            int leftTo = straight0 - x0 <= kKnownCorner ? straight0 : x0;
            int rightFrom = x1 - straight1 <= kKnownCorner ? straight1 : x1;
            std::uint8_t* out = record->Row({y, x0, leftTo, rightFrom, x1});
            if (!out) return;
            curve.Fill(x0, leftTo, out);
            curve.Fill(rightFrom, x1, out + (leftTo - x0));
            continue;
        }
        std::uint8_t* row = target.Row(y);
        const EdgeRow* kept = edges ? edges->Find(y) : nullptr;
        // A corner's columns are worked out four at a time before the searches read them, or
        // read where they were kept.
        std::uint8_t worked[kKnownCorner + 4];
        const std::uint8_t* known = worked;
        int knownFrom = 0, knownTo = 0;
        auto coverage = [&](int x) {
            return x >= knownFrom && x < knownTo ? known[x - knownFrom] : curve.At(x);
        };
        auto corner = [&](int from, int to, bool growing) {
            knownFrom = knownTo = 0;
            if (kept && growing && from >= kept->leftFrom && to <= kept->leftTo) {
                known = edges->bytes + kept->offset + (from - kept->leftFrom);
                knownFrom = from;
                knownTo = to;
            } else if (kept && !growing && from >= kept->rightFrom && to <= kept->rightTo) {
                known = edges->bytes + kept->offset + (kept->leftTo - kept->leftFrom) +
                        (from - kept->rightFrom);
                knownFrom = from;
                knownTo = to;
            } else {
#if defined(__SSE2__)
                if (to - from <= kKnownCorner) {
                    curve.Fill(from, to, worked);
                    known = worked;
                    knownFrom = from;
                    knownTo = to;
                }
#endif
            }
            // The first pixel, from the outer end, that is painted at all, and the first one
            // painted whole.
            auto first = [&](int level) {
                int lo = from, hi = to;
                while (lo < hi) {
                    int mid = lo + (hi - lo) / 2;
                    bool reached = growing ? coverage(mid) >= level : coverage(mid) < level;
                    if (reached)
                        hi = mid;
                    else
                        lo = mid + 1;
                }
                return lo;
            };
            auto blend = [&](int begin, int end) {
                if (begin >= knownFrom && end <= knownTo)
                    BlendCoverage(row + begin * 4, known + (begin - knownFrom), end - begin, color);
                else
                    for (int x = begin; x < end; ++x)
                        BlendPixel(row + x * 4, color, coverage(x));
            };
            if (growing) {
                int painted = first(1), whole = std::max(painted, first(255));
                blend(painted, whole);
                FillSpan(row, whole, to, color);
            } else {
                int partial = first(255), gone = std::max(partial, first(1));
                FillSpan(row, from, partial, color);
                blend(partial, gone);
            }
        };
        float edge = std::min(vertical, Coverage(dy - hy));
        corner(x0, straight0, true);
        CoverSpan(row, straight0, straight1, color, edge);
        corner(straight1, x1, false);
    }
}

}  // namespace

void FillRect(PixelBuffer& target, Box box, float radius, Rgba8 color, const ShapeEdges* edges) {
    FillRectRows(target, box, radius, color, edges, nullptr);
}

void FillVerticalGradient(PixelBuffer& target, Box box, Rgba8 top, Rgba8 bottom) {
    int x0, x1, y0, y1;
    Columns(target, box.left, box.right, x0, x1);
    Rows(target, box.top, box.bottom, y0, y1);
    float height = std::max(box.Height(), 1.0f);
    auto mix = [](std::uint8_t a, std::uint8_t b, float t) {
        return static_cast<std::uint8_t>(a + (b - a) * t + 0.5f);
    };
    for (int y = y0; y < y1; ++y) {
        float t = std::clamp((y + 0.5f - box.top) / height, 0.0f, 1.0f);
        Rgba8 c{mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t), 255};
        FillSpan(target.Row(y), x0, x1, c);
    }
}

namespace {

// A disc's row clipped to columns [xlo, xhi): the pixels painted at all, [o0, o1), and those
// painted whole, [s0, s1).
void ClipDiscRow(const EdgeRow& spans, int xlo, int xhi, int& o0, int& o1, int& s0, int& s1) {
    o0 = std::clamp(spans.outerFrom, xlo, xhi);
    o1 = std::clamp(spans.outerTo, o0, xhi);
    s0 = std::clamp(spans.innerFrom, o0, o1);
    s1 = std::clamp(spans.innerTo, s0, o1);
}

// A disc's rows in [y0, y1) from its kept rows, clipped as when worked out afresh: the kept
// ones are those of the whole buffer, and rows not kept touch no pixel.
void PaintKeptDisc(PixelBuffer& target, const ShapeEdges& edges, int y0, int y1, int xlo, int xhi,
                   Rgba8 color) {
    const EdgeRow* end = edges.rows + edges.count;
    const EdgeRow* kept =
        std::lower_bound(edges.rows, end, y0, [](const EdgeRow& r, int y) { return r.y < y; });
    for (; kept != end && kept->y < y1; ++kept) {
        int o0, o1, s0, s1;
        ClipDiscRow(*kept, xlo, xhi, o0, o1, s0, s1);
        std::uint8_t* row = target.Row(kept->y);
        const std::uint8_t* left = edges.bytes + kept->offset;
        const std::uint8_t* right = left + (kept->leftTo - kept->leftFrom);
        // The clipped edges lie inside the whole buffer's.
        if (o0 < s0) BlendCoverage(row + o0 * 4, left + (o0 - kept->leftFrom), s0 - o0, color);
        FillSpan(row, s0, s1, color);
        if (s1 < o1) BlendCoverage(row + s1 * 4, right + (s1 - kept->rightFrom), o1 - s1, color);
    }
}

void FillEllipseRows(PixelBuffer& target, Box box, Rgba8 color, const ShapeEdges* edges,
                     EdgeRecorder* record) {
    if (box.Width() <= 0 || box.Height() <= 0 || color.a == 0) return;
    float cx = (box.left + box.right) * 0.5f, cy = (box.top + box.bottom) * 0.5f;
    float rx = box.Width() * 0.5f, ry = box.Height() * 0.5f;
    float rmin = std::min(rx, ry);
    int y0, y1, xlo, xhi;
    Rows(target, box.top - 1, box.bottom + 1, y0, y1);
    Columns(target, box.left - 1, box.right + 1, xlo, xhi);
    if (edges && !record) {
        PaintKeptDisc(target, *edges, y0, y1, xlo, xhi, color);
        return;
    }
    for (int y = y0; y < y1; ++y) {
        float ny = (y + 0.5f - cy) / ry;
        // The run of pixels a full pixel inside the edge is painted without a distance test.
        float inner = 1.0f - 1.0f / rmin;
        float spanHalf =
            inner > 0 && ny * ny < inner * inner ? rx * std::sqrt(inner * inner - ny * ny) : 0.0f;
        // Pixels farther out than a pixel beyond the edge are not touched at all.
        float outer = 1.0f + 1.0f / rmin;
        if (ny * ny >= outer * outer) continue;
        float reach = rx * std::sqrt(outer * outer - ny * ny);
        EdgeRow spans{y, 0, 0, 0, 0};
        spans.outerFrom = static_cast<int>(std::floor(cx - reach));
        spans.outerTo = static_cast<int>(std::ceil(cx + reach));
        spans.innerFrom = static_cast<int>(std::ceil(cx - spanHalf));
        spans.innerTo = static_cast<int>(std::floor(cx + spanHalf));
        int o0, o1, s0, s1;
        ClipDiscRow(spans, xlo, xhi, o0, o1, s0, s1);
#if defined(__SSE2__)
        const Floats vcx = _mm_set1_ps(cx), vrx = _mm_set1_ps(rx), vrmin = _mm_set1_ps(rmin);
        const Floats vny2 = _mm_set1_ps(ny * ny), one = _mm_set1_ps(1.0f);
        auto edge = [&](int x, std::uint8_t* out) {
            Floats nx = _mm_div_ps(_mm_sub_ps(Columns4(x), vcx), vrx);
            Floats d = _mm_mul_ps(
                _mm_sub_ps(_mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(nx, nx), vny2)), one), vrmin);
            FixedCoverage4(Coverage4(d), out);
        };
#else
        auto edge = [&](int x, std::uint8_t* out) {
            for (int i = 0; i < 4; ++i) {
                float nx = (static_cast<float>(x + i) + 0.5f - cx) / rx;
                float d = (std::sqrt(nx * nx + ny * ny) - 1.0f) * rmin;
                out[i] = static_cast<std::uint8_t>(CoverageToFixed(Coverage(d)));
            }
        };
#endif
        if (record) {
            spans.leftFrom = o0;
            spans.leftTo = s0;
            spans.rightFrom = s1;
            spans.rightTo = o1;
            std::uint8_t* out = record->Row(spans);
            if (!out) return;
            for (int x = o0; x < s0; x += 4)
                edge(x, out + (x - o0));
            out += s0 - o0;
            for (int x = s1; x < o1; x += 4)
                edge(x, out + (x - s1));
            continue;
        }
        std::uint8_t* row = target.Row(y);
        BlendCovered(row, o0, s0, color, edge);
        FillSpan(row, s0, s1, color);
        BlendCovered(row, s1, o1, color, edge);
    }
}

// A buffer of the given size with no pixels: what the edges are recorded against.
PixelBuffer Unpainted(int width, int height) {
    PixelBuffer buffer;
    buffer.width = width;
    buffer.height = height;
    buffer.clip = buffer.Whole();
    return buffer;
}

// Any opaque colour: coverage does not depend on the colour, and a clear one paints nothing.
constexpr Rgba8 kRecordInk{0, 0, 0, 255};

}  // namespace

void FillEllipse(PixelBuffer& target, Box box, Rgba8 color, const ShapeEdges* edges) {
    FillEllipseRows(target, box, color, edges, nullptr);
}

void RecordRectEdges(int width, int height, Box box, float radius, EdgeRecorder& recorder) {
    PixelBuffer whole = Unpainted(width, height);
    FillRectRows(whole, box, radius, kRecordInk, nullptr, &recorder);
}

void RecordEllipseEdges(int width, int height, Box box, EdgeRecorder& recorder) {
    PixelBuffer whole = Unpainted(width, height);
    FillEllipseRows(whole, box, kRecordInk, nullptr, &recorder);
}

const EdgeRow* ShapeEdges::Find(int y) const {
    const EdgeRow* end = rows + count;
    const EdgeRow* at =
        std::lower_bound(rows, end, y, [](const EdgeRow& row, int v) { return row.y < v; });
    return at != end && at->y == y ? at : nullptr;
}

void FillCapsule(PixelBuffer& target, Vec2 a, Vec2 b, float width, Rgba8 color) {
    float r = width * 0.5f;
    Box bounds{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
               std::max(a.y, b.y) + r};
    FillByDistance(target, bounds, color,
                   [&](float x, float y) { return SegmentDistance(x, y, a, b) - r; });
}

void FillArc(PixelBuffer& target, Vec2 centre, float radius, float width, float fromAngle,
             float toAngle, Rgba8 color) {
    float r = radius + width;
    Box bounds{centre.x - r, centre.y - r, centre.x + r, centre.y + r};
    // Round ends: the ends are discs at the arc's two end points.
    Vec2 ends[2];
    float angles[2] = {fromAngle, toAngle};
    for (int i = 0; i < 2; ++i)
        ends[i] = {centre.x + radius * std::cos(angles[i]),
                   centre.y - radius * std::sin(angles[i])};
    float middle = (fromAngle + toAngle) * 0.5f, halfSpan = (toAngle - fromAngle) * 0.5f;
    FillByDistance(target, bounds, color, [&](float x, float y) {
        float angle = std::atan2(-(y - centre.y), x - centre.x);
        float off = std::remainder(angle - middle, 2 * kPi);
        if (std::fabs(off) <= halfSpan)
            return std::fabs(std::hypot(x - centre.x, y - centre.y) - radius) - width * 0.5f;
        float d0 = std::hypot(x - ends[0].x, y - ends[0].y);
        float d1 = std::hypot(x - ends[1].x, y - ends[1].y);
        return std::min(d0, d1) - width * 0.5f;
    });
}

void FillConvexPolygon(PixelBuffer& target, const Vec2* corners, int count, Rgba8 color) {
    if (count < 3) return;
    Box bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < count; ++i) {
        bounds.left = std::min(bounds.left, corners[i].x);
        bounds.right = std::max(bounds.right, corners[i].x);
        bounds.top = std::min(bounds.top, corners[i].y);
        bounds.bottom = std::max(bounds.bottom, corners[i].y);
    }
    // The winding decides which side of each edge is inside.
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2& p = corners[i];
        const Vec2& q = corners[(i + 1) % count];
        area += p.x * q.y - q.x * p.y;
    }
    float sign = area >= 0 ? 1.0f : -1.0f;
    FillByDistance(target, bounds, color, [&](float x, float y) {
        float d = -1e9f;
        for (int i = 0; i < count; ++i) {
            const Vec2& p = corners[i];
            const Vec2& q = corners[(i + 1) % count];
            float ex = q.x - p.x, ey = q.y - p.y;
            float len = std::hypot(ex, ey);
            if (len <= 0) continue;
            // Distance to the edge's line, positive outside.
            d = std::max(d, sign * ((x - p.x) * ey - (y - p.y) * ex) / len);
        }
        return d;
    });
}

void CoverageMask::FindRuns() {
    runs.assign(static_cast<std::size_t>(height) * 2, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = alpha.data() + static_cast<std::size_t>(y) * width;
        int first = 0, last = width;
        while (first < last && row[first] == 0)
            ++first;
        while (last > first && row[last - 1] == 0)
            --last;
        runs[2 * y] = static_cast<std::uint16_t>(first);
        runs[2 * y + 1] = static_cast<std::uint16_t>(last);
    }
}

void BlendMask(PixelBuffer& target, const CoverageMask& mask, int x0, int y0, Rgba8 color) {
    const PixelRect& clip = target.clip;
    int from = std::max(0, clip.top - y0), to = std::min(mask.height, clip.bottom - y0);
    int cfrom = std::max(0, clip.left - x0), cto = std::min(mask.width, clip.right - x0);
    for (int y = from; y < to; ++y) {
        int first = cfrom, last = cto;
        if (!mask.runs.empty()) {
            first = std::max(first, static_cast<int>(mask.runs[2 * y]));
            last = std::min(last, static_cast<int>(mask.runs[2 * y + 1]));
        }
        if (first >= last) continue;
        // No test for empty pixels: without a branch the run goes several pixels at a time,
        // and a pixel of no coverage is blended into itself.
        BlendCoverage(target.Row(y0 + y) + (x0 + first) * 4,
                      mask.alpha.data() + static_cast<std::size_t>(y) * mask.width + first,
                      last - first, color);
    }
}

}  // namespace platform::render
