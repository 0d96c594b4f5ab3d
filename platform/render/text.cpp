#include "platform/render/text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/text_layout.h"

namespace platform::render {

namespace {
// Past this many masks the cache starts again: texts change far more slowly than frames.
constexpr std::size_t kMaxMasks = 512;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;
}  // namespace

TextPainter::TextPainter(FontFiles fonts) : files_(std::move(fonts)) {
    // Open both faces now, so that a broken file is reported at start and not mid-game.
    Face(32, false);
    Face(32, true);
}

FontFace& TextPainter::Face(int pixels, bool bold) {
    auto key = std::make_pair(pixels, bold);
    auto found = faces_.find(key);
    if (found == faces_.end()) {
        const std::string& file = bold ? files_.bold : files_.regular;
        found = faces_.emplace(key, std::make_unique<FontFace>(engine_, file, pixels)).first;
    }
    return *found->second;
}

const TextPainter::Mask& TextPainter::Layout(const std::string& text, int pixels, bool bold,
                                             TextAlign align) {
    if (auto found = masks_.find(KeyView{text, pixels, bold, align}); found != masks_.end())
        return found->second;
    if (masks_.size() >= kMaxMasks) masks_.clear();
    FontFace& face = Face(pixels, bold);
    return masks_[Key{text, pixels, bold, align}] = RasteriseText(face, text, align);
}

void TextPainter::Paint(PixelBuffer& target, const std::string& text, float pixels, bool bold,
                        TextAlign align, Box box, Rgba8 color, bool shadow) {
    int size = std::clamp(static_cast<int>(std::lround(pixels)), kMinPixels, kMaxPixels);
    if (pixels < 1 || color.a == 0) return;
    const Mask& mask = Layout(text, size, bold, align);
    if (mask.width == 0) return;
    float left = align == TextAlign::Left    ? box.left
                 : align == TextAlign::Right ? box.right - mask.width
                                             : (box.left + box.right - mask.width) * 0.5f;
    int x0 = static_cast<int>(std::lround(left));
    int y0 = static_cast<int>(std::lround((box.top + box.bottom - mask.height) * 0.5f));
    if (shadow) {
        int offset = std::max(1, size / 16);
        BlendMask(target, mask, x0 + offset / 2, y0 + offset,
                  {0, 0, 0, static_cast<std::uint8_t>(color.a * 0.45f)});
    }
    BlendMask(target, mask, x0, y0, color);
}

}  // namespace platform::render
