// What the settings' switches change on the board: the number labels and the look shown at
// once, the pulses and the solve's wave gone with reduced motion, and the buzzes asked of the
// host on joins and solves.

#include <algorithm>
#include <cstring>

#include "board_test_support.h"
#include "levels/solver/solver.h"
#include "menus/settings_switches.h"

namespace {

using boardtest::BoardGame;
using platform::GameObject;
using platform::PrimitiveShape;

std::size_t SwitchIndex(const char* name) {
    for (std::size_t i = 0; i < menus::kSettingCount; ++i)
        if (std::strcmp(menus::kSettingSwitches[i].name, name) == 0) return i;
    ADD_FAILURE() << "no switch " << name;
    return 0;
}

// Shown shapes of one kind beside the board, and the highest alpha among them.
struct Decoration {
    int count = 0;
    float topAlpha = 0;
};
Decoration Shown(BoardGame& g, PrimitiveShape shape) {
    Decoration seen;
    GameObject holder = g.runtime().GetScene().Find(BoardFeedback::kHolderName);
    for (int i = 0; holder && i < holder.ChildCount(); ++i) {
        GameObject o = holder.Child(i);
        if (!o.ActiveInHierarchy() || o.GetPrimitive().shape != shape) continue;
        ++seen.count;
        seen.topAlpha = std::max(seen.topAlpha, o.GetPrimitive().color.a);
    }
    return seen;
}

// One drag per pair along the solver's paths.
void Solve(BoardGame& g) {
    levels::solver::Puzzle puzzle{g.game.levels.GetTotalRow(), {}};
    for (const auto& pair : g.game.levels.GetDotPosition())
        puzzle.pairs.push_back({pair[0], pair[1]});
    auto solution = levels::solver::FindSolution(puzzle);
    ASSERT_TRUE(solution);
    for (const auto& path : *solution)
        g.Drag(path);
}

bool LabelShown(BoardGame& g, int box) {
    const GameObject& dot = g.view().Dots()[box];
    return dot.ChildCount() > 0 && dot.Child(0).ActiveInHierarchy();
}

// Level 1: red 1-17, green 2-10, orange 8-11, yellow 9-20, cyan 19-25.
TEST(SettingsOnTheBoard, NumbersSwitchLabelsTheDotsAtOnce) {
    BoardGame g;
    g.Open(1);
    const GameObject indicator = g.game.objects.ColorLabel.Child(1);
    ASSERT_FALSE(LabelShown(g, 2));
    g.game.buttons.FlipSetting(SwitchIndex("Numbers"));
    EXPECT_EQ(g.prefs().GetInt(prefkeys::kColorLabel), 1);
    EXPECT_TRUE(LabelShown(g, 2));
    EXPECT_TRUE(LabelShown(g, 10));
    EXPECT_EQ(indicator.Text().text, "1") << "the board's 123 button shows the same state";
    g.game.buttons.FlipSetting(SwitchIndex("Numbers"));
    EXPECT_EQ(g.prefs().GetInt(prefkeys::kColorLabel), 0);
    EXPECT_FALSE(LabelShown(g, 2));
    EXPECT_EQ(indicator.Text().text, "");
}

TEST(SettingsOnTheBoard, RefreshLookRedrawsTheBoardKeepingItsStrokes) {
    BoardGame g;
    g.Open(1);
    g.Drag({2, 3, 4, 5, 10});  // green joined
    g.Drag({19, 24});          // cyan unfinished
    const auto paths = g.Paths();
    const int moves = g.board().MoveCount();
    const std::uint32_t dotBefore = g.view().Dots()[2].Id();
    ASSERT_EQ(paths.size(), 2u);

    g.board().RefreshLook();
    EXPECT_NE(g.view().Dots()[2].Id(), dotBefore) << "the dots were not drawn again";
    EXPECT_EQ(g.Paths(), paths);
    EXPECT_EQ(g.board().MoveCount(), moves);
    EXPECT_TRUE(boardtest::Orphans(g).empty());
    g.Frame();
    EXPECT_EQ(g.Paths(), paths);

    // A stroke in progress is the player's: it is not cut short by a redraw.
    g.Draw({1, 6});
    const std::uint32_t during = g.view().Dots()[2].Id();
    g.board().RefreshLook();
    EXPECT_EQ(g.view().Dots()[2].Id(), during);
    g.Release(6);
}

TEST(SettingsOnTheBoard, ReducedMotionDrawsNoPulseAndNoWave) {
    for (int reduced : {0, 1}) {
        SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
        BoardGame g;
        g.prefs().SetInt(prefkeys::kReducedMotion, reduced);
        g.Open(1);
        g.Drag({2, 3, 4, 5, 10});
        g.Frame();
        // A mouse draws no disc: every sphere shown is a pulse.
        EXPECT_EQ(Shown(g, PrimitiveShape::Sphere).count > 0, !reduced);
        EXPECT_GT(Shown(g, PrimitiveShape::Cube).count, 0) << "the tints stay";

        g.Open(1);
        ASSERT_NO_FATAL_FAILURE(Solve(g));
        float top = 0;
        for (int i = 0; i < 20; ++i, g.Frame())
            top = std::max(top, Shown(g, PrimitiveShape::Cube).topAlpha);
        if (reduced)
            EXPECT_FLOAT_EQ(top, BoardFeedback::kTintAlpha);
        else
            EXPECT_GT(top, BoardFeedback::kTintAlpha) << "the wave passes over the tints";
    }
}

TEST(SettingsOnTheBoard, VibrateBuzzesOnEveryJoinAndLongerOnTheSolve) {
    for (int vibrate : {0, 1}) {
        SCOPED_TRACE(vibrate ? "vibrate on" : "vibrate off");
        BoardGame g;
        g.prefs().SetInt(prefkeys::kVibrate, vibrate);
        g.Open(1);
        g.Drag({19, 24});  // no join
        EXPECT_TRUE(g.host.Vibrations().empty());
        ASSERT_NO_FATAL_FAILURE(Solve(g));
        const std::vector<int>& buzzes = g.host.Vibrations();
        if (!vibrate) {
            EXPECT_TRUE(buzzes.empty());
            continue;
        }
        const std::size_t pairs = g.game.levels.GetDotPosition().size();
        ASSERT_EQ(buzzes.size(), pairs);
        EXPECT_TRUE(std::all_of(buzzes.begin(), buzzes.end() - 1,
                                [&](int ms) { return ms == buzzes.front() && ms > 0; }));
        EXPECT_GT(buzzes.back(), buzzes.front()) << "the solve is felt longer than a join";
    }
}

}  // namespace
