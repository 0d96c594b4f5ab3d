/*
 * Checks that the JSON sent to the page carries the same shapes as SpriteArts(). Each shape is
 * turned into a flat list of numbers twice, by Numbers from the variant in memory and by ReadBack
 * from the text, and the two lists are compared. A change to the field order or to the order of
 * the variant's alternatives must therefore be made in the JSON writer and in Numbers alike.
 */
#include "platform/draw/sprite_art.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace platform::render;

// The numbers a shape sends the page, in the order the page reads them.
std::vector<float> Numbers(const SpriteShape& shape) {
    // The variant index leads, so two kinds of shape with equal fields still differ.
    std::vector<float> out{static_cast<float>(shape.index())};
    auto point = [&](SpritePoint p) { out.insert(out.end(), {p.x, p.y}); };
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, SpriteRoundedRect>) {
                out.insert(out.end(), {s.left, s.top, s.right, s.bottom, s.radius});
            } else if constexpr (std::is_same_v<T, SpritePolygon>) {
                // Only the first count corners belong to the shape, and count itself is not sent:
                // three corners give 1 + 6 = 7 numbers.
                for (int i = 0; i < s.count; ++i)
                    point(s.corners[i]);
            } else if constexpr (std::is_same_v<T, SpriteArc>) {
                point(s.centre);
                out.insert(out.end(), {s.radius, s.width, s.fromAngle, s.toAngle});
            } else {
                point(s.from);
                point(s.to);
                out.push_back(s.width);
            }
        },
        shape);
    return out;
}

// The page's reading of the JSON, for the shapes of one name: the numbers of each shape.
std::vector<std::vector<float>> ReadBack(const std::string& json, const std::string& name) {
    std::size_t at = json.find("\"" + name + "\":[");
    if (at == std::string::npos) return {};
    // The 4 covers two quotes, the colon and the opening bracket, which leaves p on the first
    // shape's own bracket.
    const char* p = json.c_str() + at + name.size() + 4;
    std::vector<std::vector<float>> shapes;
    while (*p == '[') {
        ++p;
        std::vector<float>& shape = shapes.emplace_back();
        while (*p != ']') {
            char* end = nullptr;
            shape.push_back(std::strtof(p, &end));
            // In "[0,1.5]" strtof stops first at the comma, which is stepped over, then at the
            // bracket, which ends the loop.
            p = *end == ',' ? end + 1 : end;
        }
        ++p;
        if (*p == ',') ++p;
    }
    return shapes;
}

TEST(SpriteArt, ThePageReceivesExactlyTheShapesThePainterPaints) {
    std::string json = SpriteArtJson();
    // With no art at all the loop below would pass without checking anything.
    ASSERT_FALSE(SpriteArts().empty());
    for (const SpriteArt& art : SpriteArts()) {
        std::string name(art.name);
        std::vector<std::vector<float>> sent = ReadBack(json, name);
        ASSERT_EQ(sent.size(), art.shapes.size()) << name;
        for (std::size_t i = 0; i < sent.size(); ++i)
            EXPECT_EQ(sent[i], Numbers(art.shapes[i])) << name << " shape " << i;
        // Compares addresses: the lookup must return the element of SpriteArts() itself, not a
        // copy.
        EXPECT_EQ(FindSpriteArt(name), &art);
    }
    EXPECT_EQ(FindSpriteArt("Nothing"), nullptr);
    // The page scales the art in its box by the same share as the painter.
    EXPECT_NE(json.find("\"side\":" + std::to_string(kSpriteSide) + ","), std::string::npos);
}

}  // namespace
