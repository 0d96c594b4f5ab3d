// Every button a player can see is big enough for a fingertip on a phone: 44 CSS pixels on its
// smaller side, on a 390 x 844 screen (one game pixel to a CSS pixel).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/screen_tour.h"

namespace {

constexpr platform::Screen kPhone{390, 844};
constexpr float kSmallestSide = 44;

// Each shown button on screen, with the smaller side of its rectangle in screen pixels.
struct Target {
    std::string name;
    float side;
};

std::vector<Target> ShownButtons(const platform::Runtime& runtime) {
    const platform::Rect screen{0, 0, static_cast<float>(kPhone.width),
                                static_cast<float>(kPhone.height)};
    std::vector<Target> targets;
    std::vector<platform::GameObject> stack{runtime.GetScene().CanvasRoot()};
    while (!stack.empty()) {
        const platform::GameObject object = stack.back();
        stack.pop_back();
        if (!object.ActiveSelf()) continue;
        for (int i = 0; i < object.ChildCount(); ++i)
            stack.push_back(object.Child(i));
        if (!object.HasButton()) continue;
        const platform::Rect rect = runtime.ScreenRectOf(object);
        // A page sliding out of view, or one waiting beside the screen, is not a target.
        const bool onScreen = rect.x < screen.width && rect.y < screen.height &&
                              rect.x + rect.width > 0 && rect.y + rect.height > 0;
        if (onScreen) targets.push_back({object.Name(), std::min(rect.width, rect.height)});
    }
    return targets;
}

TEST(TouchTargets, EveryShownButtonIsFingertipSizedOnAPhone) {
    std::ostringstream small;
    int looked = 0;
    screen_tour::Tour tour(kPhone, [&](game::Game& game, const std::string& screen) {
        for (const Target& target : ShownButtons(game.Runtime())) {
            ++looked;
            if (target.side >= kSmallestSide) continue;
            char line[160];
            std::snprintf(line, sizeof line, "\n  %s: %s is %.1f px", screen.c_str(),
                          target.name.c_str(), target.side);
            small << line;
        }
    });
    ASSERT_NO_FATAL_FAILURE(screen_tour::TourEveryScreen(tour));
    ASSERT_GT(looked, 0);
    EXPECT_TRUE(small.str().empty()) << "buttons under " << kSmallestSide << " px:" << small.str();
}

}  // namespace
