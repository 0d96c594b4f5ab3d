#include "platform/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::render {

namespace {
// Past this many masks the cache starts again: texts change far more slowly than frames.
constexpr std::size_t kMaxMasks = 512;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;
}  // namespace

TextPainter::TextPainter(FontFiles fonts) : files_(std::move(fonts)) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    // Open both faces now, so that a broken file is reported at start and not mid-game.
    Font(32, false);
    Font(32, true);
}

TextPainter::~TextPainter() {
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextPainter::Font(int pixels, bool bold) {
    auto key = std::make_pair(pixels, bold);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    const std::string& file = bold ? files_.bold : files_.regular;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (!font) throw std::runtime_error("text: cannot open font " + file + ": " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
    return font;
}

const TextPainter::Mask& TextPainter::Layout(const std::string& text, int pixels, bool bold,
                                             TextAlign align) {
    Key key{text, pixels, bold, align};
    if (auto found = masks_.find(key); found != masks_.end()) return found->second;
    if (masks_.size() >= kMaxMasks) masks_.clear();
    Mask& mask = masks_[key];
    TTF_Font* font = Font(pixels, bold);
    static constexpr int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                         TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, kWrapAlign[static_cast<int>(align)]);
    // A wrap length of 0 breaks lines at '\n' only.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!rendered) return mask;  // nothing to draw (an empty line) is not an error
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return mask;
    mask.width = surface->w;
    mask.height = surface->h;
    mask.alpha.resize(static_cast<std::size_t>(mask.width) * mask.height);
    SDL_LockSurface(surface);
    for (int y = 0; y < mask.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < mask.width; ++x)
            mask.alpha[static_cast<std::size_t>(y) * mask.width + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    mask.FindRuns();
    return mask;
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
