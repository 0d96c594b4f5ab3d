// The board's slide to the next and previous level, seen from the board's position and the
// operations the slide's events reach.

#include <gtest/gtest.h>

#include <cmath>

#include "menus_test_support.h"
#include "services/pref_keys.h"

namespace {

using menus_test::Started;

float ScreenWidthInWorld(Started& s) {
    platform::Runtime& rt = s.game.Runtime();
    return 2 * rt.MainCamera().ScreenToWorldPoint({float(rt.GetScreen().width), 0, 0}).x;
}

class BoardSlide : public ::testing::TestWithParam<platform::Screen> {};

// Out to the left by one screen width, the next level drawn on the right, in again to the place:
// one step of the pack however long the slide lasts.
TEST_P(BoardSlide, NextLeavesLeftAndTheNewBoardComesInFromTheRight) {
    Started s(GetParam());
    s.Open(1, 5);
    platform::GameObject board = s.game.objects.BoardObject;
    float width = ScreenWidthInWorld(s);
    s.game.buttons.SetNextLevel();
    float leftmost = 0, rightmost = 0;
    bool loaded = false;
    for (int i = 0; i < 90; ++i) {
        s.Frame();
        float x = board.LocalPosition().x;
        leftmost = std::fmin(leftmost, x);
        if (s.game.levels.GetLevelNo() == 6 && !loaded) {
            loaded = true;
            EXPECT_NEAR(x, width, 1e-4f);  // the new board waits one screen to the right
        }
        rightmost = std::fmax(rightmost, x);
    }
    EXPECT_TRUE(loaded);
    EXPECT_LT(leftmost, -0.99f * width);
    EXPECT_NEAR(board.LocalPosition().x, 0, 1e-6f);
    EXPECT_EQ(s.Pref(prefkeys::kDisplayLevelNo), 6);
    EXPECT_EQ(s.game.levels.GetLevelNo(), 6);
    EXPECT_EQ(board.GetAnimator().GetInteger("Level"), 0);
}

TEST_P(BoardSlide, PreviousLeavesRightAndComesInFromTheLeft) {
    Started s(GetParam());
    s.Open(1, 5);
    platform::GameObject board = s.game.objects.BoardObject;
    float width = ScreenWidthInWorld(s);
    s.game.buttons.SetPrevLevel();
    float rightmost = 0, leftmost = 0;
    for (int i = 0; i < 90; ++i) {
        s.Frame();
        rightmost = std::fmax(rightmost, board.LocalPosition().x);
        leftmost = std::fmin(leftmost, board.LocalPosition().x);
    }
    EXPECT_GT(rightmost, 0.99f * width);
    EXPECT_NEAR(leftmost, -width, 1e-4f);  // where the previous level waits
    EXPECT_NEAR(board.LocalPosition().x, 0, 1e-6f);
    EXPECT_EQ(s.Pref(prefkeys::kDisplayLevelNo), 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardSlide,
                         ::testing::Values(platform::Screen{1080, 1920},
                                           platform::Screen{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Reduced motion: the board stands at each leg's end from its first frame, and the legs' events
// (the next level loaded, the slide's reset) come on the same frames as with the movement.
TEST(BoardSlideMotion, ReducedMotionJumpsButKeepsTheSlidesTiming) {
    struct Run {
        int loadedAt = -1, restedAt = -1;
        int between = 0;  // frames with the board neither in place nor a screen away
    };
    Run runs[2];
    for (int reduced : {0, 1}) {
        Started s;
        s.game.Prefs().SetInt(prefkeys::kReducedMotion, reduced);
        s.Open(1, 5);
        platform::GameObject board = s.game.objects.BoardObject;
        const float width = ScreenWidthInWorld(s);
        Run& run = runs[reduced];
        s.game.buttons.SetNextLevel();
        for (int i = 0; i < 90 && run.restedAt < 0; ++i) {
            s.Frame();
            const float x = std::fabs(board.LocalPosition().x);
            if (x > 1e-4f && std::fabs(x - width) > 1e-4f) ++run.between;
            if (run.loadedAt < 0 && s.game.levels.GetLevelNo() == 6) run.loadedAt = i;
            if (run.loadedAt >= 0 && board.GetAnimator().GetInteger("Level") == 0) run.restedAt = i;
        }
        EXPECT_NEAR(board.LocalPosition().x, 0, 1e-6f) << reduced;
    }
    EXPECT_GT(runs[0].between, 0) << "the full slide moves";
    EXPECT_EQ(runs[1].between, 0) << "the reduced slide only jumps";
    ASSERT_GE(runs[0].loadedAt, 0);
    ASSERT_GE(runs[0].restedAt, 0);
    EXPECT_EQ(runs[1].loadedAt, runs[0].loadedAt);
    EXPECT_EQ(runs[1].restedAt, runs[0].restedAt);
}

// A step asked for while a slide runs does nothing at all: no click, no change.
TEST(BoardSlideGuard, StepsDuringASlideAreIgnoredSilently) {
    Started s;
    s.Open(2, 10);
    s.game.buttons.SetNextLevel();
    s.Frame();
    s.host.TakeSounds();
    s.game.buttons.SetNextLevel();
    s.game.buttons.SetPrevLevel();
    EXPECT_TRUE(s.host.TakeSounds().empty());
    s.Seconds(1.5f);
    EXPECT_EQ(s.Pref(prefkeys::kDisplayLevelNo), 11);
}

// The dots of the level on the board lie on their boxes as the pointer finds them.
void ExpectDotsOnTheirBoxes(Started& s) {
    platform::GameObject board = s.game.objects.BoardObject;
    for (const auto& pair : s.game.levels.GetDotPosition())
        for (int box : pair) {
            platform::Vec2 want = s.game.board.GetPosition(box);
            bool found = false;
            for (int c = 0; c < board.ChildCount() && !found; ++c) {
                platform::GameObject child = board.Child(c);
                if (!child.HasPrimitive() ||
                    child.GetPrimitive().shape != platform::PrimitiveShape::Sphere)
                    continue;
                platform::Vec3 at = child.Position();
                found = std::fabs(at.x - want.x) < 0.05f && std::fabs(at.y - want.y) < 0.05f;
            }
            EXPECT_TRUE(found) << "no dot on box " << box;
        }
}

// "Play again" ends a slide from any phase, and going home mid-slide leaves no trace on the next
// level opened: the board is drawn where the pointer finds its boxes.
TEST(BoardSlideGuard, ASlideCutShortLeavesTheBoardInPlace) {
    for (bool home : {false, true}) {
        Started s;
        s.Open(1, 20);
        s.game.buttons.SetNextLevel();
        for (int i = 0; i < 10; ++i)
            s.Frame();
        if (home) {
            s.game.buttons.SetHome();
            s.Open(1, 30);
        } else {
            s.game.buttons.SetPlayAgain();
        }
        s.Seconds(1.0f);
        EXPECT_EQ(s.game.objects.BoardObject.GetAnimator().GetInteger("Level"), 0);
        EXPECT_EQ(s.Pref(prefkeys::kDisplayLevelNo), home ? 30 : 20);
        EXPECT_TRUE(s.game.objects.PrevButtonBoard.GetButton().enabled);
        ExpectDotsOnTheirBoxes(s);
        // And the next slide starts and ends as usual.
        s.game.buttons.SetNextLevel();
        s.Seconds(1.5f);
        EXPECT_EQ(s.Pref(prefkeys::kDisplayLevelNo), home ? 31 : 21);
        ExpectDotsOnTheirBoxes(s);
    }
}

TEST(BoardSlideGuard, DotsLieOnTheirBoxesAfterEverySlide) {
    Started s;
    s.Open(1, 15);
    s.game.buttons.SetNextLevel();
    s.Seconds(1.5f);
    ExpectDotsOnTheirBoxes(s);
    s.game.buttons.SetPrevLevel();
    s.Seconds(1.5f);
    ExpectDotsOnTheirBoxes(s);
}

}  // namespace
