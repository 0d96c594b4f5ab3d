#include "board_test_support.h"

namespace {

using boardtest::BoardGame;

// Level 1: red 1-17, green 2-10, orange 8-11, yellow 9-20, cyan 19-25.

TEST(BoardInput, EveryStrokeStartCountsAMove) {
    BoardGame g;
    g.Open(1);
    g.Press(13);  // an empty box starts nothing
    g.Release(13);
    EXPECT_EQ(g.board().MoveCount(), 0);
    g.Drag({1, 6, 6});
    g.Drag({6, 7});  // continues the unfinished path
    EXPECT_EQ(g.board().MoveCount(), 2);
    EXPECT_EQ(g.runtime().GetScene().Find("Move").Text().text, "Moves: 2");
}

TEST(BoardInput, TimedRunsLeaveTheMovesLabelAlone) {
    BoardGame g;
    g.Open(1);
    g.prefs().SetInt(prefkeys::kTimeTrack, 1);
    g.Drag({1, 6});
    EXPECT_EQ(g.board().MoveCount(), 1);
    EXPECT_EQ(g.runtime().GetScene().Find("Move").Text().text, "Moves: 0");
}

TEST(BoardInput, BlockedBoardIgnoresThePointerButNotTheBackKey) {
    struct Case {
        const char* what;
        void (*block)(BoardGame&);
    };
    const Case cases[] = {
        {"timed run paused",
         [](BoardGame& g) {
             g.prefs().SetInt(prefkeys::kTimeTrack, 1);
             g.prefs().SetInt(prefkeys::kPause, 1);
         }},
        {"result dialog shown", [](BoardGame& g) { g.game.objects.WellPlayed.SetActive(true); }},
        {"board hidden", [](BoardGame& g) { g.BoardObject().SetActive(false); }},
        {"level solved", [](BoardGame& g) { g.board().levelComplete = true; }},
    };
    for (const Case& c : cases) {
        BoardGame g;
        g.Open(1);
        c.block(g);
        g.Drag({1, 6, 7});
        EXPECT_EQ(g.board().MoveCount(), 0) << c.what;
        EXPECT_TRUE(g.Paths().empty()) << c.what;
        g.input().backKey = true;
        g.Frame();
        EXPECT_TRUE(g.host.QuitRequested()) << c.what;
    }
}

// After a release the head stays where it was: a drag that follows a press on an empty box is
// still tested against it, and entering a box of a path next to it starts a stroke there.
TEST(BoardInput, DragAfterAFailedPressFollowsTheOldHead) {
    BoardGame g;
    g.Open(1);
    g.Drag({1, 6, 7, 7});  // red unfinished 1 6 7, head on 7
    g.Sounds();
    g.Press(3);
    g.Move(12);  // next to the head, empty: nothing
    EXPECT_EQ(g.board().MoveCount(), 1);
    g.Move(6);  // next to the head, on red's own unfinished path
    EXPECT_EQ(g.Sounds(), std::vector<std::string>{"LineIntersection"});
    EXPECT_EQ(g.board().MoveCount(), 2);
    EXPECT_EQ(g.Paths(), (std::vector<std::string>{"path 0 unfinished 1", "stroke 0 6"}));
    g.Release(6);
    EXPECT_TRUE(boardtest::Orphans(g).empty());
}

TEST(BoardInput, PressOutsideTheBandDoesNothing) {
    BoardGame g;
    g.Open(1);
    g.PressAt({540, 300});
    g.MoveTo(g.Centre(1));  // held onto a dot: no stroke was started
    g.ReleaseAt(g.Centre(6));
    EXPECT_EQ(g.board().MoveCount(), 0);
    EXPECT_TRUE(g.Paths().empty());
}

// A turned phone or a resized window mid-level: the pointer meets the dots where they are now
// drawn, not where they were.
TEST(BoardInput, AfterTheScreenChangesSizeStrokesFollowTheDotsWhereTheyAreDrawn) {
    for (platform::Screen resized : {platform::Screen{1920, 1080}, platform::Screen{1440, 3120},
                                     platform::Screen{720, 1280}}) {
        SCOPED_TRACE(std::to_string(resized.width) + "x" + std::to_string(resized.height));
        BoardGame g;
        g.Open(1);
        // Box centres in the world, which the drawn dots keep on any screen.
        std::vector<platform::Vec2> world;
        for (int box : {1, 6, 7, 12, 17})
            world.push_back(g.board().GetPosition(box));
        g.runtime().GetScreen() = resized;
        g.Frame();
        auto drawnAt = [&](platform::Vec2 w) {
            platform::Vec3 s = g.runtime().MainCamera().WorldToScreenPoint({w.x, w.y, 0});
            return platform::Vec2{s.x, s.y};
        };
        g.PressAt(drawnAt(world.front()));
        for (std::size_t i = 1; i + 1 < world.size(); ++i)
            g.MoveTo(drawnAt(world[i]));
        g.ReleaseAt(drawnAt(world.back()));
        EXPECT_EQ(g.Paths(), (std::vector<std::string>{"path 0 completed 1 6 7 12"}));
        EXPECT_EQ(g.board().MoveCount(), 1);
    }
}

}  // namespace
