#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/painter.h"

namespace platform::render {

namespace {

constexpr Rgba8 kIconColor{245, 248, 255, 240};

// A speaker facing right, drawn in a square of side s centred on c.
void Speaker(PixelBuffer& target, Vec2 c, float s) {
    Box body{c.x - 0.40f * s, c.y - 0.13f * s, c.x - 0.20f * s, c.y + 0.13f * s};
    FillRect(target, body, 0.03f * s, kIconColor);
    Vec2 cone[4] = {{c.x - 0.22f * s, c.y - 0.13f * s},
                    {c.x + 0.02f * s, c.y - 0.32f * s},
                    {c.x + 0.02f * s, c.y + 0.32f * s},
                    {c.x - 0.22f * s, c.y + 0.13f * s}};
    FillConvexPolygon(target, cone, 4, kIconColor);
}

void SoundOn(PixelBuffer& target, Vec2 c, float s) {
    Speaker(target, c, s);
    Vec2 mouth{c.x + 0.02f * s, c.y};
    FillArc(target, mouth, 0.17f * s, 0.07f * s, -0.8f, 0.8f, kIconColor);
    FillArc(target, mouth, 0.32f * s, 0.07f * s, -0.85f, 0.85f, kIconColor);
}

void SoundOff(PixelBuffer& target, Vec2 c, float s) {
    Speaker(target, c, s);
    float x0 = c.x + 0.14f * s, x1 = c.x + 0.40f * s, h = 0.13f * s;
    FillCapsule(target, {x0, c.y - h}, {x1, c.y + h}, 0.07f * s, kIconColor);
    FillCapsule(target, {x0, c.y + h}, {x1, c.y - h}, 0.07f * s, kIconColor);
}

struct SpriteArt {
    std::string_view name;
    void (*draw)(PixelBuffer&, Vec2, float);
};

constexpr SpriteArt kSprites[] = {{"SoundOn", SoundOn}, {"SoundOff", SoundOff}};

}  // namespace

void PaintSprite(PixelBuffer& target, const std::string& sprite, Box box, float cornerRadius,
                 Rgba8 color) {
    FillRect(target, box, cornerRadius, color);
    for (const SpriteArt& art : kSprites) {
        if (art.name != sprite) continue;
        Vec2 centre{(box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f};
        art.draw(target, centre, std::min(box.Width(), box.Height()) * 0.75f);
        return;
    }
}

}  // namespace platform::render
