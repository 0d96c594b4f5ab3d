#include "platform/draw/damage.h"

#include <cmath>
#include <string_view>

namespace platform::render {

namespace {

// Beyond a shape's box: anti-aliased edges reach a pixel out, and rounding another.
constexpr int kEdgeReach = 2;
// Text is estimated, not measured: no glyph of a usual face is wider than this many ems, and
// lines are closer together than this.
constexpr float kWidestGlyphEms = 1.3f;
constexpr float kLineEms = 1.5f;
// Past this many differences a frame is as good as new: it is painted whole.
constexpr int kMaxEdits = 256;
// Rectangles closer than this merge: painting a few pixels twice costs less than another pass
// over the draw list.
constexpr long long kMergeSlack = 64 * 64;
constexpr std::size_t kMaxRects = 8;

int FloorInt(float v) {
    return static_cast<int>(std::floor(v));
}
int CeilInt(float v) {
    return static_cast<int>(std::ceil(v));
}

struct Extent {
    float left, top, right, bottom;
};

Extent TextExtent(const DrawCommand& command, const Extent& box) {
    int lines = 1, longest = 0, current = 0;
    for (char c : command.text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // One character per UTF-8 lead byte.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++current);
    }
    float em = std::max(command.fontPixels, 4.0f) + 1;
    float width = longest * em * kWidestGlyphEms;
    float height = lines * em * kLineEms;
    float pad = em * 0.25f + 2;  // the shadow's offset, and rounding of the text's place
    float left = command.align == TextAlign::Left    ? box.left
                 : command.align == TextAlign::Right ? box.right - width
                                                     : (box.left + box.right - width) * 0.5f;
    float middle = (box.top + box.bottom) * 0.5f;
    return {left - pad, middle - height * 0.5f - pad, left + width + pad,
            middle + height * 0.5f + pad};
}

}  // namespace

PixelRect PaintedBounds(const DrawCommand& command, Screen screen) {
    const Rect& r = command.rect;
    auto h = static_cast<float>(screen.height);
    Extent box{std::min(r.x, r.x + r.width), h - std::max(r.y, r.y + r.height),
               std::max(r.x, r.x + r.width), h - std::min(r.y, r.y + r.height)};
    if (command.kind == DrawKind::Text) box = TextExtent(command, box);
    if (!std::isfinite(box.left + box.top + box.right + box.bottom)) return {};
    PixelRect bounds{FloorInt(box.left) - kEdgeReach, FloorInt(box.top) - kEdgeReach,
                     CeilInt(box.right) + kEdgeReach, CeilInt(box.bottom) + kEdgeReach};
    return Intersection(bounds, {0, 0, screen.width, screen.height});
}

void MergeDamage(std::vector<PixelRect>& rects, PixelRect screen) {
    for (PixelRect& r : rects)
        r = Intersection(r, screen);
    std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
    // Merge any two whose union wastes little, until none do; then the cheapest pairs, until
    // few are left.
    auto waste = [&](std::size_t i, std::size_t j) {
        return Union(rects[i], rects[j]).Area() - rects[i].Area() - rects[j].Area();
    };
    auto merge = [&](std::size_t i, std::size_t j) {
        rects[i] = Union(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (rects[i].Intersects(rects[j]) || waste(i, j) <= kMergeSlack) {
                    merge(i, j);
                    merged = true;
                }
    }
    while (rects.size() > kMaxRects) {
        std::size_t bestI = 0, bestJ = 1;
        long long best = waste(0, 1);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (long long w = waste(i, j); w < best) {
                    best = w;
                    bestI = i;
                    bestJ = j;
                }
        merge(bestI, bestJ);
        // A merge can make the new rectangle overlap others: merging goes on until none do.
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (rects[i].Intersects(rects[j])) {
                    merge(i, j);
                    j = i;
                }
    }
}

const std::vector<PixelRect>& DamageTracker::Update(const std::vector<DrawCommand>& commands,
                                                    Screen screen) {
    damage_.clear();
    const PixelRect whole{0, 0, screen.width, screen.height};
    bool fresh = !valid_ || screen.width != screen_.width || screen.height != screen_.height;
    const std::vector<DrawCommand>& a = last_;
    const std::vector<DrawCommand>& b = commands;
    // Common ends first: most frames change a few commands in the middle, or none.
    std::size_t prefix = 0;
    while (!fresh && prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (!fresh && suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    const int n = static_cast<int>(a.size() - prefix - suffix);
    const int m = static_cast<int>(b.size() - prefix - suffix);
    changedBefore_.clear();
    changedAfter_.clear();
    if (!fresh && (n > 0 || m > 0)) {
        // The shortest edit between the two middles (Myers' greedy diff), so that commands that
        // only moved along the list because others came or went count as unchanged.
        auto same = [&](int x, int y) { return a[prefix + x] == b[prefix + y]; };
        const int cap = std::min(n + m, kMaxEdits);
        const int width = 2 * cap + 3, offset = cap + 1;
        trace_.assign(static_cast<std::size_t>(width), 0);
        std::vector<int>& v = frontier_;
        v.assign(static_cast<std::size_t>(width), 0);
        int found = -1;
        for (int d = 0; d <= cap && found < 0; ++d) {
            trace_.insert(trace_.end(), v.begin(), v.end());
            for (int k = -d; k <= d; k += 2) {
                int x = k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])
                            ? v[offset + k + 1]
                            : v[offset + k - 1] + 1;
                int y = x - k;
                while (x < n && y < m && same(x, y)) {
                    ++x;
                    ++y;
                }
                v[offset + k] = x;
                if (x >= n && y >= m) {
                    found = d;
                    break;
                }
            }
        }
        if (found < 0) {
            fresh = true;
        } else {
            int x = n, y = m;
            for (int d = found; d > 0; --d) {
                const int* row = trace_.data() + static_cast<std::size_t>(d + 1) * width;
                int k = x - y;
                int previousK = k == -d || (k != d && row[offset + k - 1] < row[offset + k + 1])
                                    ? k + 1
                                    : k - 1;
                int previousX = row[offset + previousK];
                int previousY = previousX - previousK;
                if (previousK == k + 1)
                    changedAfter_.push_back(previousY);
                else
                    changedBefore_.push_back(previousX);
                x = previousX;
                y = previousY;
            }
        }
    }
    if (fresh) {
        damage_.push_back(whole);
    } else {
        for (int i : changedBefore_)
            damage_.push_back(PaintedBounds(a[prefix + i], screen));
        for (int j : changedAfter_)
            damage_.push_back(PaintedBounds(b[prefix + j], screen));
        MergeDamage(damage_, whole);
    }
    if (a.size() == b.size())  // the common ends are in place already
        std::copy(b.begin() + static_cast<std::ptrdiff_t>(prefix),
                  b.end() - static_cast<std::ptrdiff_t>(suffix),
                  last_.begin() + static_cast<std::ptrdiff_t>(prefix));
    else
        last_ = commands;
    screen_ = screen;
    valid_ = true;
    return damage_;
}

}  // namespace platform::render
