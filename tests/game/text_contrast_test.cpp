// The contrast judge the screens' test relies on: the ratio, the large-text rule and the colour
// found behind a text.

#include "tests/game/text_contrast.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Color;
using platform::render::DrawCommand;
using platform::render::DrawKind;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

TEST(TextContrast, RatiosOfKnownPairs) {
    const struct {
        Color a, b;
        double ratio;
    } cases[] = {
        {kWhite, kBlack, 21.0},
        {kBlack, kWhite, 21.0},
        {kWhite, kWhite, 1.0},
        {kWhite, kGreen, 1.37},
        {{0.467f, 0.467f, 0.467f, 1}, kWhite, 4.48},  // #777: just short of small text's 4.5
    };
    for (const auto& c : cases)
        EXPECT_NEAR(contrast::Ratio(c.a, c.b), c.ratio, 0.01)
            << c.a.r << " " << c.a.g << " " << c.a.b << " on " << c.b.r;
}

TEST(TextContrast, LargeTextIsJudgedAtAPhonesWidth) {
    const struct {
        float pixels;
        bool bold;
        int width;
        bool large;
    } cases[] = {
        {24, false, 390, true},    {23.9f, false, 390, false}, {18.7f, true, 390, true},
        {18.6f, true, 390, false}, {56, true, 1080, true},     {44, true, 1080, false},
        {66, false, 1080, false},  {67, false, 1080, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contrast::IsLarge(c.pixels, c.bold, c.width), c.large)
            << c.pixels << (c.bold ? " bold" : "") << " at " << c.width;
}

DrawCommand Shape(DrawKind kind, platform::Rect rect, Color color, float radius = 0) {
    DrawCommand command;
    command.kind = kind;
    command.rect = rect;
    command.color = color;
    command.cornerRadius = radius;
    return command;
}

DrawCommand Text(platform::Vec2 centre, Color color, float pixels = 20) {
    DrawCommand command = Shape(DrawKind::Text, {centre.x - 10, centre.y - 10, 20, 20}, color);
    command.fontPixels = pixels;
    command.text = "t";
    return command;
}

// What lies under each text's centre, blended in paint order: rounded corners and discs leave
// their outside to what is beneath, clear shapes and earlier texts count for nothing.
TEST(TextContrast, BackgroundIsWhatIsPaintedUnderTheCentre) {
    const platform::Screen screen{400, 400};
    DrawCommand backdrop = Shape(DrawKind::Rectangle, {0, 0, 400, 400}, {0.2f, 0.2f, 0.2f, 1});
    backdrop.backdrop = true;
    const std::vector<DrawCommand> list = {
        backdrop,
        Shape(DrawKind::Rectangle, {100, 100, 200, 200}, kGreen, 50),
        Shape(DrawKind::Rectangle, {0, 0, 400, 400}, {1, 0, 0, 0}),
        Shape(DrawKind::Disc, {0, 300, 100, 100}, kBlack),
        Shape(DrawKind::Rectangle, {300, 0, 100, 100}, {0, 0, 0, 0.5f}),
        Text({200, 200}, kWhite),           // on the green
        Text({105, 105}, kWhite),           // in the green's cut-off corner: the backdrop
        Text({50, 350}, kWhite),            // on the disc
        Text({5, 305}, kWhite),             // beside the disc, inside its box: the backdrop
        Text({200, 200}, {0, 0, 0, 0.5f}),  // half-clear ink over the green
        Text({350, 0}, kWhite),             // on the half-clear veil, at the backdrop's foot
        Text({500, 200}, kWhite),           // off the screen: not judged
    };
    const std::vector<contrast::JudgedText> judged = contrast::JudgeTexts(list, screen);
    ASSERT_EQ(judged.size(), 6u);
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
               std::abs(a.b - b.b) < 1e-3f;
    };
    // The backdrop is lit from above: 0.05 lighter at the top than at its foot.
    const float lit105 = 0.2f + 0.05f * 105 / 400, lit305 = 0.2f + 0.05f * 305 / 400;
    const Color backgrounds[] = {kGreen, {lit105, lit105, lit105, 1},
                                 kBlack, {lit305, lit305, lit305, 1},
                                 kGreen, {0.1f, 0.1f, 0.1f, 1}};
    for (std::size_t i = 0; i < judged.size(); ++i)
        EXPECT_TRUE(near(judged[i].background, backgrounds[i]))
            << i << ": " << judged[i].background.r << " " << judged[i].background.g << " "
            << judged[i].background.b;
    EXPECT_NEAR(judged[0].ratio, 1.37, 0.01);
    EXPECT_NEAR(judged[2].ratio, 21.0, 0.01);
    EXPECT_TRUE(near(judged[4].ink, {0, 0.5f, 0, 1}));
    for (const contrast::JudgedText& text : judged)
        EXPECT_EQ(text.needed, 4.5);
}

}  // namespace
