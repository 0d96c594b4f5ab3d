#include <algorithm>
#include <cmath>
#include <string_view>
#include <variant>

#include "platform/draw/sprite_art.h"
#include "platform/render/painter.h"

namespace platform::render {

namespace {

constexpr Rgba8 kMaskInk{255, 255, 255, kSpriteInk.a};

// One shape of a sprite painted in a square of side s centred on c.
struct ShapeRasteriser {
    PixelBuffer& target;
    Vec2 c;
    float s;

    Vec2 At(SpritePoint p) const { return {c.x + p.x * s, c.y + p.y * s}; }
    void operator()(const SpriteRoundedRect& r) const {
        Box box{c.x + r.left * s, c.y + r.top * s, c.x + r.right * s, c.y + r.bottom * s};
        FillRect(target, box, r.radius * s, kMaskInk);
    }
    void operator()(const SpritePolygon& p) const {
        Vec2 corners[SpritePolygon::kMaxCorners];
        for (int i = 0; i < p.count; ++i)
            corners[i] = At(p.corners[i]);
        FillConvexPolygon(target, corners, p.count, kMaskInk);
    }
    void operator()(const SpriteArc& a) const {
        FillArc(target, At(a.centre), a.radius * s, a.width * s, a.fromAngle, a.toAngle, kMaskInk);
    }
    void operator()(const SpriteCapsule& l) const {
        FillCapsule(target, At(l.from), At(l.to), l.width * s, kMaskInk);
    }
};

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
    const SpriteArt* art = FindSpriteArt(sprite);
    if (!art) return;
    float side = Quantised(std::min(box.Width(), box.Height()) * kSpriteSide);
    float cx = Quantised((box.left + box.right) * 0.5f);
    float cy = Quantised((box.top + box.bottom) * 0.5f);
    float baseX = std::floor(cx), baseY = std::floor(cy);
    const CoverageMask& mask = Mask(*art, side, cx - baseX, cy - baseY);
    int half = mask.width / 2;
    Rgba8 ink{kSpriteInk.r, kSpriteInk.g, kSpriteInk.b, 255};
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
    for (const SpriteShape& shape : art.shapes)
        std::visit(ShapeRasteriser{canvas, centre, side}, shape);
    CoverageMask& mask = masks_[key];
    mask.width = mask.height = n;
    mask.alpha.resize(static_cast<std::size_t>(n) * n);
    for (std::size_t i = 0; i < mask.alpha.size(); ++i)
        mask.alpha[i] = canvas.rgba[i * 4];
    mask.FindRuns();
    return mask;
}

}  // namespace platform::render
