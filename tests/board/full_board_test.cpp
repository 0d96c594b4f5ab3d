// A level that wants every cell covered: every colour joined with cells empty asks for them and
// stays in play; the full board solves it, judged against its own fewest strokes.

#include <algorithm>
#include <string>
#include <vector>

#include "board/nudge.h"
#include "board_test_support.h"

namespace {

using boardtest::BoardGame;
using Pairs = std::vector<LevelController::Pair>;

// 1 2 | 3 . 5      rows 1 to 3: a pair each (the first row holds two), and a pair in the
// 6 . . . 10       first column of rows 4 and 5 whose one full path runs along both rows:
// 11 . . . 15      16 17 18 19 20 25 24 23 22 21. Joined straight down, it leaves eight
// 16 . . . .       cells empty.
// 21 . . . .
const Pairs kHook = {{1, 2}, {3, 5}, {6, 10}, {11, 15}, {16, 21}};
const std::vector<std::vector<int>> kHookRows = {
    {1, 2}, {3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}};
const std::vector<int> kHookFull = {16, 17, 18, 19, 20, 25, 24, 23, 22, 21};

struct FullBoard : ::testing::Test {
    FullBoard() { g.prefs().SetInt(prefkeys::kGuideSeen, 1); }

    platform::GameObject Nudge() { return g.game.objects.BoardScene.FindChild(board::kNudge); }
    bool NudgeShown() { return Nudge().ActiveInHierarchy(); }
    bool DialogShown() { return g.game.objects.WellPlayed.ActiveInHierarchy(); }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            g.Frame();
    }
    std::vector<std::string> Said() { return g.host.TakeAnnouncements(); }
    int Count(const std::vector<std::string>& said, const std::string& text) {
        return static_cast<int>(std::count(said.begin(), said.end(), text));
    }
    void JoinWithCellsEmpty(bool fillBoard) {
        g.OpenMade(5, kHook, fillBoard);
        for (const auto& row : kHookRows)
            g.Drag(row);
        g.Drag({16, 21});
    }

    BoardGame g;
};

TEST_F(FullBoard, JoinedWithCellsEmptyAsksForThemAndStaysInPlay) {
    JoinWithCellsEmpty(true);
    EXPECT_TRUE(NudgeShown());
    EXPECT_EQ(Nudge().Text().text, "Fill the board");
    EXPECT_EQ(Count(Said(), "Fill the board"), 1);
    Seconds(1);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(g.board().levelComplete);
    EXPECT_TRUE(NudgeShown()) << "a board at rest keeps asking";
    EXPECT_EQ(Said(), std::vector<std::string>{}) << "told once";

    // The next change takes it away: a press on the dot starts the colour again.
    g.Press(16);
    EXPECT_FALSE(NudgeShown());
    g.Release(16);
    // Undo puts the joined board back, and with it the nudge.
    g.board().Undo();
    g.Frame();
    EXPECT_TRUE(NudgeShown());

    g.Drag(kHookFull);
    EXPECT_FALSE(NudgeShown());
    Seconds(1);
    ASSERT_TRUE(DialogShown());
    // Five strokes kept and the sixth that filled the board: one more than the best.
    EXPECT_EQ(g.board().MoveCount(), 6);
    EXPECT_EQ(g.game.objects.WellPlayed.FindChild("Well played").Text().text, "Well Played !");
}

TEST_F(FullBoard, AStoredLevelsRuleTakesTheJoinsAlone) {
    JoinWithCellsEmpty(false);
    EXPECT_FALSE(NudgeShown());
    EXPECT_EQ(Count(Said(), "Fill the board"), 0);
    Seconds(1);
    EXPECT_TRUE(DialogShown());
}

// Twelve pairs: the best has two digits, and twelve strokes are the best.
TEST_F(FullBoard, TwelveByTwelveInTwelveStrokesIsExcellent) {
    const Pairs rows = boardtest::RowEnds(12);
    g.OpenMade(12, rows, true);
    EXPECT_EQ(g.game.Runtime().GetScene().Find("Best").Text().text, "Best: 12");
    for (const auto& pair : rows) {
        std::vector<int> row;
        for (int box = pair[0]; box <= pair[1]; ++box)
            row.push_back(box);
        g.Drag(row);
    }
    Seconds(1);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(g.game.objects.WellPlayed.FindChild("Well played").Text().text, "Excellent !");
}

}  // namespace
