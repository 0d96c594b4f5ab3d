/*
 * Holds the sprites as constant lists of simple shapes and hands them out in two forms: as C++
 * data through SpriteArts and FindSpriteArt, and as JSON text through SpriteArtJson. Both read the
 * one table kArts, so a sprite added there reaches every painter. For the text, std::visit picks
 * the ShapeNumbers overload that fits each shape.
 */
#include "platform/draw/sprite_art.h"

#include <cstdio>

namespace platform::render {

namespace {

// A speaker facing right: its body, then its cone.
constexpr SpriteRoundedRect kSpeakerBody{-0.40f, -0.13f, -0.20f, 0.13f, 0.03f};
// The cone starts at x = -0.22, 0.02 inside the body's right edge, so no seam shows between the
// two.
constexpr SpritePolygon kSpeakerCone{
    {{-0.22f, -0.13f}, {0.02f, -0.32f}, {0.02f, 0.32f}, {-0.22f, 0.13f}}, 4};
constexpr SpritePoint kMouth{0.02f, 0};

// Both waves are centred on the cone's wide end. With a stroke of 0.07 they cover radii 0.135 to
// 0.205 and 0.285 to 0.355, which leaves a gap of 0.08.
constexpr SpriteShape kSoundOn[] = {
    kSpeakerBody,
    kSpeakerCone,
    SpriteArc{kMouth, 0.17f, 0.07f, -0.8f, 0.8f},
    SpriteArc{kMouth, 0.32f, 0.07f, -0.85f, 0.85f},
};

constexpr SpriteShape kSoundOff[] = {
    kSpeakerBody,
    kSpeakerCone,
    SpriteCapsule{{0.14f, -0.13f}, {0.40f, 0.13f}, 0.07f},
    SpriteCapsule{{0.14f, 0.13f}, {0.40f, -0.13f}, 0.07f},
};

constexpr SpriteArt kArts[] = {{"SoundOn", kSoundOn}, {"SoundOff", kSoundOff}};

// Each number brings its own leading comma, because the shape's index is already written before
// it. A new kind of shape in SpriteShape needs an overload here, or the visit does not compile.
struct ShapeNumbers {
    std::string& out;
    // Nine digits read back as the same float.
    void Add(float v) {
        char digits[32];
        std::snprintf(digits, sizeof digits, ",%.9g", static_cast<double>(v));
        out += digits;
    }
    void Add(SpritePoint p) {
        Add(p.x);
        Add(p.y);
    }
    void operator()(const SpriteRoundedRect& r) {
        for (float v : {r.left, r.top, r.right, r.bottom, r.radius})
            Add(v);
    }
    void operator()(const SpritePolygon& p) {
        // Only the corners in use are written: a count of 4 gives 8 numbers, not the 12 the array
        // could hold.
        for (int i = 0; i < p.count; ++i)
            Add(p.corners[i]);
    }
    void operator()(const SpriteArc& a) {
        Add(a.centre);
        for (float v : {a.radius, a.width, a.fromAngle, a.toAngle})
            Add(v);
    }
    void operator()(const SpriteCapsule& c) {
        Add(c.from);
        Add(c.to);
        Add(c.width);
    }
};

}  // namespace

std::span<const SpriteArt> SpriteArts() {
    return kArts;
}

const SpriteArt* FindSpriteArt(std::string_view name) {
    for (const SpriteArt& art : kArts)
        if (art.name == name) return &art;
    return nullptr;
}

std::string SpriteArtJson() {
    std::string out = "{\"ink\":[" + std::to_string(kSpriteInk.r) + "," +
                      std::to_string(kSpriteInk.g) + "," + std::to_string(kSpriteInk.b) + "," +
                      std::to_string(kSpriteInk.a) + "],\"side\":" + std::to_string(kSpriteSide) +
                      ",\"sprites\":{";
    bool firstArt = true;
    for (const SpriteArt& art : kArts) {
        if (!firstArt) out += ',';
        firstArt = false;
        out += '"';
        // Names go out unescaped, so they must not contain quotes or backslashes.
        out += art.name;
        out += "\":[";
        bool first = true;
        for (const SpriteShape& shape : art.shapes) {
            out += first ? "[" : ",[";
            first = false;
            out += std::to_string(shape.index());
            std::visit(ShapeNumbers{out}, shape);
            out += ']';
        }
        out += ']';
    }
    return out + "}}";
}

}  // namespace platform::render
