#pragma once

#include <array>

#include "platform/core/scene.h"

// The shapes that tell pairs apart without their colours: one per pair number, drawn on both of
// the pair's dots while the colour-blind palette is on. Built of the board's own primitives
// (discs and axis-aligned rectangles), so every host draws them as it draws the dots.
namespace board {

struct SymbolPart {
    platform::PrimitiveShape shape;
    // Centre and size, in dot diameters from the dot's centre.
    float x, y, width, height;
    // Painted in the dot's own colour over the parts before it: a ring's or a frame's hole.
    bool hole = false;
};

struct DotSymbol {
    int count;
    std::array<SymbolPart, 4> parts;
};

namespace symbolparts {
constexpr auto kDisc = platform::PrimitiveShape::Sphere;
constexpr auto kBox = platform::PrimitiveShape::Cube;
}  // namespace symbolparts

// The first eight are the plainest shapes: boards of up to 8 pairs see only those.
inline constexpr std::array<DotSymbol, 12> kDotSymbols = [] {
    using namespace symbolparts;
    return std::array<DotSymbol, 12>{{
        {1, {{{kDisc, 0, 0, 0.34f, 0.34f}}}},                             // disc
        {1, {{{kBox, 0, 0, 0.32f, 0.32f}}}},                              // square
        {2, {{{kBox, 0, 0, 0.46f, 0.12f}, {kBox, 0, 0, 0.12f, 0.46f}}}},  // plus
        {3,
         {{{kBox, 0, 0.12f, 0.14f, 0.12f},
           {kBox, 0, 0, 0.3f, 0.12f},
           {kBox, 0, -0.12f, 0.46f, 0.12f}}}},                                       // triangle
        {2, {{{kDisc, 0, 0, 0.44f, 0.44f}, {kDisc, 0, 0, 0.24f, 0.24f, true}}}},     // ring
        {1, {{{kBox, 0, 0, 0.48f, 0.13f}}}},                                         // bar
        {2, {{{kDisc, -0.12f, 0, 0.19f, 0.19f}, {kDisc, 0.12f, 0, 0.19f, 0.19f}}}},  // two dots
        {2, {{{kBox, 0, 0, 0.40f, 0.40f}, {kBox, 0, 0, 0.22f, 0.22f, true}}}},       // frame
        {2, {{{kBox, 0, 0.14f, 0.42f, 0.12f}, {kBox, 0, -0.04f, 0.12f, 0.3f}}}},     // T
        {3,
         {{{kDisc, 0, 0.1f, 0.17f, 0.17f},
           {kDisc, -0.11f, -0.09f, 0.17f, 0.17f},
           {kDisc, 0.11f, -0.09f, 0.17f, 0.17f}}}},  // three dots
        {3,
         {{{kBox, -0.15f, 0, 0.11f, 0.42f},
           {kBox, 0.15f, 0, 0.11f, 0.42f},
           {kBox, 0, 0, 0.3f, 0.1f}}}},  // H
        {4,
         {{{kDisc, -0.1f, 0.1f, 0.15f, 0.15f},
           {kDisc, 0.1f, 0.1f, 0.15f, 0.15f},
           {kDisc, -0.1f, -0.1f, 0.15f, 0.15f},
           {kDisc, 0.1f, -0.1f, 0.15f, 0.15f}}}},  // four dots
    }};
}();

}  // namespace board
