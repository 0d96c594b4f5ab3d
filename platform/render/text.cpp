#include "platform/render/text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>

#include "platform/render/spans.h"

namespace platform::render {

namespace {
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;
// A text's mask is composed a part at a time in this much room: a band of a wide frame at
// once, a taller clip in several parts.
constexpr int kWindowBytes = 256 << 10;
constexpr int kTileWidth = 2048;
constexpr int kMaxTileRows = 512;
// The shadow's offset, which the room must leave a row of the mask for.
constexpr int ShadowOffset(int size) {
    return std::max(1, size / 16);
}
static_assert(kWindowBytes / (kTileWidth + ShadowOffset(kMaxPixels)) > ShadowOffset(kMaxPixels));
constexpr int kMaxWindowRows = kMaxTileRows + ShadowOffset(kMaxPixels);
}  // namespace

TextPainter::TextPainter(FontFiles fonts, TextRoom room)
    : files_(std::move(fonts)),
      glyphs_(room.glyphSlots, room.glyphBytes),
      masks_(room.maskSlots, room.maskBytes),
      window_(static_cast<std::uint8_t*>(std::calloc(kWindowBytes, 1))),
      spans_(std::make_unique<TextLayout::Span[]>(kMaxWindowRows)) {
    if (!window_) throw std::bad_alloc();
    // Open both faces now, so that a broken file is reported at start and not mid-game.
    Face(32, false);
    Face(32, true);
}

FontFace& TextPainter::Face(int pixels, bool bold) {
    FaceSlot* oldest = &faces_.front();
    for (FaceSlot& slot : faces_) {
        if (slot.face && slot.pixels == pixels && slot.bold == bold) {
            slot.used = ++uses_;
            return *slot.face;
        }
        if (slot.used < oldest->used) oldest = &slot;  // an empty slot was never used
    }
    // The glyphs kept for the face it replaces stay until the cache is cleared, never found
    // again: each face opened has its own id.
    oldest->face.reset();
    oldest->face.emplace(engine_, bold ? files_.bold : files_.regular, pixels);
    oldest->pixels = pixels;
    oldest->bold = bold;
    oldest->used = ++uses_;
    return *oldest->face;
}

void TextPainter::Paint(PixelBuffer& target, const std::string& text, float pixels, bool bold,
                        TextAlign align, Box box, Rgba8 color, bool shadow) {
    int size = std::clamp(static_cast<int>(std::lround(pixels)), kMinPixels, kMaxPixels);
    if (pixels < 1 || color.a == 0) return;
    // No glyph or mask of an earlier text is in use here.
    glyphs_.ClearIfFull();
    masks_.ClearIfFull();
    // The mask's places, centred vertically in the box and aligned across it: the shadow's
    // first, blended under the text.
    Placement placements[2];
    auto place = [&](int width, int height) {
        float left = align == TextAlign::Left    ? box.left
                     : align == TextAlign::Right ? box.right - width
                                                 : (box.left + box.right - width) * 0.5f;
        int x0 = static_cast<int>(std::lround(left));
        int y0 = static_cast<int>(std::lround((box.top + box.bottom - height) * 0.5f));
        std::size_t count = 0;
        if (shadow) {
            int offset = ShadowOffset(size);
            placements[count++] = {x0 + offset / 2,
                                   y0 + offset,
                                   {0, 0, 0, static_cast<std::uint8_t>(color.a * 0.45f)}};
        }
        placements[count++] = {x0, y0, color};
        return std::span<const Placement>(placements, count);
    };
    const TextMaskCache::Key key{text, size, bold, align};
    if (const TextMaskCache::Mask* kept = masks_.Find(key)) {
        Blend(target, *kept, place(kept->width, kept->height));
        return;
    }
    FontFace& face = Face(size, bold);
    CachedGlyphs glyphs(glyphs_, face);
    const TextLayout layout(face, glyphs, text, align);
    if (layout.Width() == 0) return;
    const auto at = place(layout.Width(), layout.Height());
    if (const TextMaskCache::Mask* kept = Keep(layout, key))
        Blend(target, *kept, at);
    else
        Blend(target, layout, at);
}

const TextMaskCache::Mask* TextPainter::Keep(const TextLayout& layout,
                                             const TextMaskCache::Key& key) {
    const int width = layout.Width(), height = layout.Height();
    // Runs are 16-bit, and each row's stamped columns are noted in spans_.
    if (width > UINT16_MAX || height > kMaxWindowRows) return nullptr;
    const TextMaskCache::Mask* mask = masks_.Add(key, width, height);
    if (!mask) return nullptr;
    std::fill_n(spans_.get(), height, TextLayout::Span{});
    layout.Stamp({0, 0, width, height}, mask->alpha, spans_.get());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = mask->alpha + static_cast<std::size_t>(y) * width;
        int first = std::max(0, spans_[y].from), last = std::min(width, spans_[y].to);
        while (first < last && row[first] == 0)
            ++first;
        while (last > first && row[last - 1] == 0)
            --last;
        if (first >= last) first = last = 0;
        mask->runs[2 * y] = static_cast<std::uint16_t>(first);
        mask->runs[2 * y + 1] = static_cast<std::uint16_t>(last);
    }
    return mask;
}

void TextPainter::Blend(PixelBuffer& target, const TextMaskCache::Mask& mask,
                        std::span<const Placement> placements) {
    const PixelRect& clip = target.clip;
    for (const Placement& p : placements) {
        const int from = std::max(0, clip.top - p.y), to = std::min(mask.height, clip.bottom - p.y);
        const int left = std::max(0, clip.left - p.x),
                  right = std::min(mask.width, clip.right - p.x);
        for (int y = from; y < to; ++y) {
            const int first = std::max(left, static_cast<int>(mask.runs[2 * y]));
            const int last = std::min(right, static_cast<int>(mask.runs[2 * y + 1]));
            if (first < last)
                BlendCoverage(target.Row(p.y + y) + (p.x + first) * 4,
                              mask.alpha + static_cast<std::size_t>(y) * mask.width + first,
                              last - first, p.color);
        }
    }
}

void TextPainter::Blend(PixelBuffer& target, const TextLayout& layout,
                        std::span<const Placement> placements) {
    const int width = layout.Width(), height = layout.Height();
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const Placement& p : placements) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const PixelRect area = Intersection({minX, minY, maxX + width, maxY + height}, target.clip);
    if (area.Empty()) return;
    // Each tile's mask pixels under every placement fit the window's room.
    const int tileWidth = std::min(area.right - area.left, kTileWidth);
    const int tileRows =
        std::min(kMaxTileRows, kWindowBytes / (tileWidth + maxX - minX) - (maxY - minY));
    const PixelRect mask{0, 0, width, height};
    for (int top = area.top; top < area.bottom; top += tileRows) {
        for (int left = area.left; left < area.right; left += tileWidth) {
            const PixelRect tile{left, top, std::min(left + tileWidth, area.right),
                                 std::min(top + tileRows, area.bottom)};
            const PixelRect window = Intersection(
                {tile.left - maxX, tile.top - maxY, tile.right - minX, tile.bottom - minY}, mask);
            if (window.Empty()) continue;
            const int stride = window.right - window.left;
            const int rows = window.bottom - window.top;
            std::fill_n(spans_.get(), rows, TextLayout::Span{});
            layout.Stamp(window, window_.get(), spans_.get());
            // Each placement over the whole tile before the next: a pixel gets the shadow first.
            for (const Placement& p : placements) {
                const PixelRect part = Intersection(
                    {tile.left - p.x, tile.top - p.y, tile.right - p.x, tile.bottom - p.y}, window);
                for (int y = part.top; y < part.bottom; ++y) {
                    // Columns from the window's left.
                    const TextLayout::Span span = spans_[y - window.top];
                    const std::uint8_t* row =
                        window_.get() + static_cast<std::size_t>(y - window.top) * stride;
                    // Not trimmed to the ink as a kept mask's runs are: blending goes several
                    // pixels a step and leaves an opaque pixel of no coverage as it was, and
                    // the painter's pictures are opaque.
                    const int first = std::max(part.left - window.left, span.from);
                    const int last = std::min(part.right - window.left, span.to);
                    if (first < last)
                        BlendCoverage(target.Row(p.y + y) + (p.x + window.left + first) * 4,
                                      row + first, last - first, p.color);
                }
            }
            for (int y = 0; y < rows; ++y) {
                const TextLayout::Span span = spans_[y];
                if (span.from < span.to)
                    std::fill(window_.get() + static_cast<std::size_t>(y) * stride + span.from,
                              window_.get() + static_cast<std::size_t>(y) * stride + span.to,
                              std::uint8_t{0});
            }
        }
    }
}

}  // namespace platform::render
