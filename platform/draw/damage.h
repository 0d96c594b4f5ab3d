#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/camera.h"
#include "platform/draw/draw_list.h"

namespace platform::render {

// Buffer pixels [left, right) x [top, bottom), rows from the top down (as painters and windows
// count them).
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    long long Area() const { return Empty() ? 0 : 1LL * (right - left) * (bottom - top); }
    bool Intersects(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Every pixel a command may touch on a screen of this height, generously: text is measured
// from its number of characters, since no painter's fonts are known here.
PixelRect PaintedBounds(const DrawCommand& command, Screen screen);

// Keeps the last frame's draw list and tells which parts of the screen the next one changes.
// Only the lists are compared, whatever screens they come from: a command that is in both
// lists, with the same content and the same order relative to the other unchanged ones, paints
// the same pixels, so only the places of the commands that came, went or changed are damaged.
class DamageTracker {
public:
    // The damaged rectangles (few, not overlapping, inside the screen) between the last frame
    // and `commands`, which becomes the last frame. Empty when nothing changed; the whole
    // screen for the first frame, after a resize or after Invalidate().
    const std::vector<PixelRect>& Update(const std::vector<DrawCommand>& commands, Screen screen);
    // The next frame is painted whole (the picture was lost or painted over).
    void Invalidate() { valid_ = false; }
    const std::vector<DrawCommand>& Last() const { return last_; }
    const std::vector<PixelRect>& Damage() const { return damage_; }

private:
    std::vector<DrawCommand> last_;
    Screen screen_;
    bool valid_ = false;
    std::vector<PixelRect> damage_;
    std::vector<int> changedBefore_, changedAfter_;  // indices, reused between frames
    std::vector<int> frontier_, trace_;  // the diff's furthest points, and their history
};

// Merges overlapping or nearby rectangles until few remain; the result covers the input.
void MergeDamage(std::vector<PixelRect>& rects, PixelRect screen);

}  // namespace platform::render
