// The measure pair colours are chosen by, checked against published values, and both palettes
// measured by it as the game hands them out.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/draw/colour_vision.h"
#include "platform/draw/draw_list.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "services/pref_keys.h"

namespace {

using colourvision::Lab;
using colourvision::Rgb;

// From Sharma, Wu and Dalal's test data: the hue-mean branch, a grey against a colour, a large
// difference and a small one.
TEST(ColourVision, Ciede2000MatchesPublishedPairs) {
    struct Case {
        Lab first, second;
        double difference;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(colourvision::Ciede2000(c.first, c.second), c.difference, 1e-4);
        EXPECT_NEAR(colourvision::Ciede2000(c.second, c.first), c.difference, 1e-4);
    }
}

TEST(ColourVision, LabAndSimulationOfKnownColours) {
    Lab red = colourvision::ToLab({1, 0, 0});
    EXPECT_NEAR(red.l, 53.24, 0.01);
    EXPECT_NEAR(red.a, 80.09, 0.01);
    EXPECT_NEAR(red.b, 67.20, 0.01);
    for (colourvision::Vision vision : colourvision::kVisions) {
        // Greys look the same to everyone.
        Lab white = colourvision::ToLab(colourvision::Simulate({1, 1, 1}, vision));
        EXPECT_NEAR(white.l, 100, 0.05);
        EXPECT_NEAR(std::hypot(white.a, white.b), 0, 0.5);
    }
    // Green and yellow, far apart to most, all but one to a protanope.
    auto apart = [](Rgb a, Rgb b, colourvision::Vision v) {
        return colourvision::Ciede2000(colourvision::ToLab(colourvision::Simulate(a, v)),
                                       colourvision::ToLab(colourvision::Simulate(b, v)));
    };
    const Rgb kGreen{0, 1, 0}, kYellow{1, 0.92, 0.016};
    EXPECT_GT(apart(kGreen, kYellow, colourvision::Vision::Normal), 15);
    EXPECT_LT(apart(kGreen, kYellow, colourvision::Vision::Protanopia), 1);
    EXPECT_GT(apart(kGreen, kYellow, colourvision::Vision::Tritanopia), 15);
}

struct Palettes : ::testing::Test {
    Palettes() : game(host, {}) { game.Start(); }
    // The first `count` colours the game hands out with "ColorBlind" at `colorBlind`, measured.
    double Measure(int colorBlind, std::size_t count) {
        game.Prefs().SetInt(prefkeys::kColorBlind, colorBlind);
        const auto& palette = game.levels.GetColorMapping();
        std::vector<Rgb> colours;
        for (std::size_t i = 0; i < count; ++i)
            colours.push_back({palette[i].r, palette[i].g, palette[i].b});
        const platform::Color clear = platform::render::kClearColor;
        return colourvision::SmallestDifference(colours, {clear.r, clear.g, clear.b});
    }
    platform::headless::HeadlessHost host;
    game::Game game;
};

TEST_F(Palettes, ColourBlindPaletteStaysApartForEveryVision) {
    const double standard8 = Measure(0, 8), standard12 = Measure(0, 12);
    const double colourBlind8 = Measure(1, 8), colourBlind12 = Measure(1, 12);
    std::printf(
        "smallest CIEDE2000 over four visions, first 8 / all 12:\n"
        "  standard    %.2f / %.2f\n  colour-blind %.2f / %.2f\n",
        standard8, standard12, colourBlind8, colourBlind12);
    // Green against yellow to a protanope: the reason the second palette exists.
    EXPECT_LT(standard8, 1);
    // Entry 8 repeats entry 6's grey.
    EXPECT_EQ(standard12, 0);
    EXPECT_GE(colourBlind8, 20);
    EXPECT_GE(colourBlind12, 15);
}

}  // namespace
