#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform::render {

// The sprites' shapes, written once for every painter: the C++ rasteriser paints them into a
// mask, and the browser page receives them as text and paints them on its canvas. Points are
// in units of the sprite's side, from its centre, x to the right and y downward.
struct SpritePoint {
    float x = 0, y = 0;
};

struct SpriteRoundedRect {
    float left = 0, top = 0, right = 0, bottom = 0, radius = 0;
};
// Convex, corners in order.
struct SpritePolygon {
    static constexpr int kMaxCorners = 6;
    SpritePoint corners[kMaxCorners];
    int count = 0;
};
// A ring of `radius` (to the middle of its stroke) between two angles in radians, measured
// from +x towards the top of the screen, with round ends.
struct SpriteArc {
    SpritePoint centre;
    float radius = 0, width = 0, fromAngle = 0, toAngle = 0;
};
// A line with round ends.
struct SpriteCapsule {
    SpritePoint from, to;
    float width = 0;
};

using SpriteShape = std::variant<SpriteRoundedRect, SpritePolygon, SpriteArc, SpriteCapsule>;

// Every sprite's one colour, 0 … 255 a channel: a near-white that reads on any panel.
struct SpriteInk {
    std::uint8_t r, g, b, a;
};
inline constexpr SpriteInk kSpriteInk{245, 248, 255, 240};
// A sprite's side as a share of the shorter side of its box, so the art keeps a margin.
inline constexpr float kSpriteSide = 0.75f;

struct SpriteArt {
    std::string_view name;
    std::span<const SpriteShape> shapes;
};

std::span<const SpriteArt> SpriteArts();
// Null for a name no sprite has.
const SpriteArt* FindSpriteArt(std::string_view name);

// Every sprite as JSON for the page: {"ink": [r, g, b, a], "side": kSpriteSide, "sprites": {"name":
// [[kind, numbers…], …], …}}, kind being the shape's index in SpriteShape and the numbers its
// fields in order (a polygon's corners as x, y pairs).
std::string SpriteArtJson();

}  // namespace platform::render
