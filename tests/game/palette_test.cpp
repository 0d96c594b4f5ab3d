// The measure pair colours are chosen by, checked against published values, and both palettes
// measured by it as the game hands them out.

#include <gtest/gtest.h>

#include <algorithm>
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
    // The first `count` colours the game hands out with "ColorBlind" at `colorBlind`.
    std::vector<Rgb> Colours(int colorBlind, std::size_t count) {
        game.Prefs().SetInt(prefkeys::kColorBlind, colorBlind);
        const auto& palette = game.levels.GetColorMapping();
        std::vector<Rgb> colours;
        for (std::size_t i = 0; i < count; ++i)
            colours.push_back({palette[i].r, palette[i].g, palette[i].b});
        return colours;
    }
    static Rgb Background() {
        const platform::Color clear = platform::render::kClearColor;
        return {clear.r, clear.g, clear.b};
    }
    // Measured over the four visions.
    double Measure(int colorBlind, std::size_t count) {
        return colourvision::SmallestDifference(Colours(colorBlind, count), Background());
    }
    // Measured by normal vision alone, the standard palette's measure.
    double MeasureNormal(std::size_t count) {
        std::vector<Rgb> colours = Colours(0, count);
        colours.push_back(Background());
        double smallest = 1e9;
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (std::size_t j = i + 1; j < colours.size(); ++j)
                smallest =
                    std::min(smallest, colourvision::Ciede2000(colourvision::ToLab(colours[i]),
                                                               colourvision::ToLab(colours[j])));
        return smallest;
    }
    platform::headless::HeadlessHost host;
    game::Game game;
};

TEST_F(Palettes, ColourBlindPaletteStaysApartForEveryVision) {
    const std::size_t all = std::tuple_size_v<LevelController::Palette>;
    const double standard8 = Measure(0, 8), colourBlind8 = Measure(1, 8);
    const double colourBlind12 = Measure(1, 12), colourBlindAll = Measure(1, all);
    std::printf(
        "smallest CIEDE2000 over four visions, first 8 / 12 / all %zu:\n"
        "  standard     %.2f\n  colour-blind %.2f / %.2f / %.2f\n",
        all, standard8, colourBlind8, colourBlind12, colourBlindAll);
    // Green against yellow to a protanope: the reason the second palette exists.
    EXPECT_LT(standard8, 1);
    EXPECT_GE(colourBlind8, 20);
    EXPECT_GE(colourBlind12, 15);
    EXPECT_GE(colourBlindAll, 8.5);
}

// The colours after the stored levels' eight are as far apart to a player with normal vision as
// the closest two of those eight are (25.5), for boards of up to 12 pairs, and
// never close beyond.
TEST_F(Palettes, StandardPaletteStaysApartForMorePairs) {
    const std::size_t all = std::tuple_size_v<LevelController::Palette>;
    const double first8 = MeasureNormal(8), first12 = MeasureNormal(12);
    const double everyOne = MeasureNormal(all);
    std::printf("smallest CIEDE2000, normal vision: first 8 %.2f, 12 %.2f, all %zu %.2f\n", first8,
                first12, all, everyOne);
    EXPECT_GE(first12, first8 - 0.01);
    EXPECT_GE(everyOne, 18);
}

}  // namespace
