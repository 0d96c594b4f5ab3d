// Every text on every screen against what is painted behind it: a player reads each one on a
// phone and on a large screen alike.

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw/draw_list.h"
#include "tests/game/screen_tour.h"
#include "tests/game/text_contrast.h"

namespace {

// One text as judged at one stop; the same text seen at several stops gives several findings.
struct Finding {
    std::string screen;
    contrast::JudgedText text;
};

// snprintf cuts the line at 255 characters, so a very long text loses the colours at the end but
// cannot overrun the buffer.
std::string Describe(const Finding& f) {
    char line[256];
    std::snprintf(
        line, sizeof line, "%s: \"%s\" %.2f : 1 (needs %.1f), ink %.3f %.3f %.3f on %.3f %.3f %.3f",
        f.screen.c_str(), f.text.text.c_str(), f.text.ratio, f.text.needed, f.text.ink.r,
        f.text.ink.g, f.text.ink.b, f.text.background.r, f.text.background.g, f.text.background.b);
    return line;
}

// The parameter is the screen size, used both to lay out the game and to judge its draw list.
class ScreensContrast : public ::testing::TestWithParam<platform::Screen> {};

// Collects the texts of the whole tour first and compares them afterwards, so one run reports
// every text that falls short, not just the first.
TEST_P(ScreensContrast, EveryTextReadsAgainstWhatIsBehindIt) {
    const platform::Screen screen = GetParam();
    std::vector<Finding> findings;
    screen_tour::Tour tour(screen, [&](game::Game& game, const std::string& name) {
        for (contrast::JudgedText& text :
             contrast::JudgeTexts(platform::render::BuildDrawList(game.Runtime()), screen))
            findings.push_back({name, std::move(text)});
    });
    ASSERT_NO_FATAL_FAILURE(screen_tour::TourEveryScreen(tour));
    // Guards front() below, and keeps a tour that judged no text from passing.
    ASSERT_FALSE(findings.empty());
    // Points into findings, which no longer grows, so the pointer stays valid.
    const Finding* lowest = &findings.front();
    std::ostringstream failures;
    for (const Finding& f : findings) {
        if (f.text.ratio < lowest->text.ratio) lowest = &f;
        // A ratio equal to the need passes: 4.5 against 4.5 is no failure.
        if (f.text.ratio < f.text.needed) failures << "\n  " << Describe(f);
    }
    const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    std::cout << where << " lowest contrast " << Describe(*lowest) << "\n";
    // The size is part of the property's name, which keeps the two runs apart in the report.
    RecordProperty("lowest_contrast_" + where, Describe(*lowest));
    EXPECT_TRUE(failures.str().empty())
        << "texts below their contrast at " << where << ":" << failures.str();
}

INSTANTIATE_TEST_SUITE_P(PhoneAndLargeScreen, ScreensContrast,
                         ::testing::Values(platform::Screen{390, 844},
                                           platform::Screen{1080, 1920}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "390x844".
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
