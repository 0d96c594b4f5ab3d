#include "platform/render/text.h"

#include <algorithm>
#include <climits>
#include <cmath>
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

TextPainter::TextPainter(FontFiles fonts)
    : files_(std::move(fonts)),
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
    // No glyph of an earlier text is in use here.
    glyphs_.ClearIfFull();
    FontFace& face = Face(size, bold);
    CachedGlyphs glyphs(glyphs_, face);
    const TextLayout layout(face, glyphs, text, align);
    const int width = layout.Width(), height = layout.Height();
    if (width == 0) return;
    float left = align == TextAlign::Left    ? box.left
                 : align == TextAlign::Right ? box.right - width
                                             : (box.left + box.right - width) * 0.5f;
    int x0 = static_cast<int>(std::lround(left));
    int y0 = static_cast<int>(std::lround((box.top + box.bottom - height) * 0.5f));
    Placement placements[2];
    int count = 0;
    if (shadow) {
        int offset = ShadowOffset(size);
        placements[count++] = {
            x0 + offset / 2, y0 + offset, {0, 0, 0, static_cast<std::uint8_t>(color.a * 0.45f)}};
    }
    placements[count++] = {x0, y0, color};
    Blend(target, layout, {placements, static_cast<std::size_t>(count)});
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
                    // Blending goes several pixels a step and leaves those of no coverage as
                    // they were: finding where the ink starts and ends would cost more.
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
