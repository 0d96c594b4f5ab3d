#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/painter.h"

namespace platform::render {

namespace {

constexpr Rgba8 kIconColor{245, 248, 255, 240};
constexpr Rgba8 kMaskInk{255, 255, 255, kIconColor.a};

// A speaker facing right, drawn in a square of side s centred on c.
void Speaker(PixelBuffer& target, Vec2 c, float s) {
    Box body{c.x - 0.40f * s, c.y - 0.13f * s, c.x - 0.20f * s, c.y + 0.13f * s};
    FillRect(target, body, 0.03f * s, kMaskInk);
    Vec2 cone[4] = {{c.x - 0.22f * s, c.y - 0.13f * s},
                    {c.x + 0.02f * s, c.y - 0.32f * s},
                    {c.x + 0.02f * s, c.y + 0.32f * s},
                    {c.x - 0.22f * s, c.y + 0.13f * s}};
    FillConvexPolygon(target, cone, 4, kMaskInk);
}

void SoundOn(PixelBuffer& target, Vec2 c, float s) {
    Speaker(target, c, s);
    Vec2 mouth{c.x + 0.02f * s, c.y};
    FillArc(target, mouth, 0.17f * s, 0.07f * s, -0.8f, 0.8f, kMaskInk);
    FillArc(target, mouth, 0.32f * s, 0.07f * s, -0.85f, 0.85f, kMaskInk);
}

void SoundOff(PixelBuffer& target, Vec2 c, float s) {
    Speaker(target, c, s);
    float x0 = c.x + 0.14f * s, x1 = c.x + 0.40f * s, h = 0.13f * s;
    FillCapsule(target, {x0, c.y - h}, {x1, c.y + h}, 0.07f * s, kMaskInk);
    FillCapsule(target, {x0, c.y + h}, {x1, c.y - h}, 0.07f * s, kMaskInk);
}

}  // namespace

struct SpriteArt {
    std::string_view name;
    void (*draw)(PixelBuffer&, Vec2, float);
};

namespace {

constexpr SpriteArt kSprites[] = {{"SoundOn", SoundOn}, {"SoundOff", SoundOff}};

// Sprites sit still or slide by fractions of a pixel: a quarter of a pixel in place and in size
// is finer than the eye sees, and keeps the number of different masks small.
constexpr float kSteps = 4.0f;

float Quantised(float v) {
    return std::round(v * kSteps) / kSteps;
}

}  // namespace

void SpritePainter::Paint(PixelBuffer& target, const std::string& sprite, Box box,
                          float cornerRadius, Rgba8 color) {
    FillRect(target, box, cornerRadius, color);
    const SpriteArt* art = nullptr;
    for (const SpriteArt& candidate : kSprites)
        if (candidate.name == sprite) art = &candidate;
    if (!art) return;
    float side = Quantised(std::min(box.Width(), box.Height()) * 0.75f);
    float cx = Quantised((box.left + box.right) * 0.5f);
    float cy = Quantised((box.top + box.bottom) * 0.5f);
    float baseX = std::floor(cx), baseY = std::floor(cy);
    const CoverageMask& mask = Mask(*art, side, cx - baseX, cy - baseY);
    int half = mask.width / 2;
    Rgba8 ink{kIconColor.r, kIconColor.g, kIconColor.b, 255};
    BlendMask(target, mask, static_cast<int>(baseX) - half, static_cast<int>(baseY) - half, ink);
}

// The art painted once in white over black: the red channel is then the art's combined
// coverage, its opacity included, ready to paint anywhere in one pass.
const CoverageMask& SpritePainter::Mask(const SpriteArt& art, float side, float phaseX,
                                        float phaseY) {
    Key key{art.name, side, phaseX, phaseY};
    if (auto found = masks_.find(key); found != masks_.end()) return found->second;
    if (masks_.size() >= kMaxMasks) masks_.clear();
    int n = static_cast<int>(std::ceil(side)) + 4;
    PixelBuffer canvas;
    canvas.Resize(n, n);
    std::fill(canvas.rgba.begin(), canvas.rgba.end(), std::uint8_t{0});
    Vec2 centre{static_cast<float>(n / 2) + phaseX, static_cast<float>(n / 2) + phaseY};
    art.draw(canvas, centre, side);
    CoverageMask& mask = masks_[key];
    mask.width = mask.height = n;
    mask.alpha.resize(static_cast<std::size_t>(n) * n);
    for (std::size_t i = 0; i < mask.alpha.size(); ++i)
        mask.alpha[i] = canvas.rgba[i * 4];
    mask.FindRuns();
    return mask;
}

}  // namespace platform::render
