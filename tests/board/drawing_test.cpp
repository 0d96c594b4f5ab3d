#include <cmath>

#include "board_test_support.h"

namespace {

using boardtest::BoardGame;
using platform::Color;
using platform::GameObject;
using platform::Vec2;

constexpr int kFirstLevelOfSize[] = {0, 0, 0, 0, 0, 1, 151, 301, 451};

TEST(BoardDrawing, GridAndDotsForEverySize) {
    for (int N = 5; N <= 8; ++N) {
        BoardGame g;
        g.Open(kFirstLevelOfSize[N]);
        auto v = g.view();
        EXPECT_EQ(v.MainLineObjectsIndex(), 2 * (N + 1)) << N;
        int vertical = 0;
        for (int i = 0; i < v.MainLineObjectsIndex(); ++i) {
            const GameObject& line = v.MainLineObjects()[i];
            ASSERT_TRUE(line) << N << " line " << i;
            vertical += line.LocalScale().x == 0.015f ? 1 : 0;
            EXPECT_EQ(line.GetPrimitive().color, (Color{0, 1, 1, 1}));
            EXPECT_EQ(line.GetPrimitive().material, "BoardMaterial");
            EXPECT_EQ(line.Position().z, 1);
        }
        EXPECT_EQ(vertical, N + 1) << N;
        const auto& pairs = g.game.levels.GetDotPosition();
        const auto& palette = g.game.levels.GetColorMapping();
        for (std::size_t p = 0; p < pairs.size(); ++p)
            for (int box : pairs[p]) {
                const GameObject& dot = v.Dots()[box];
                ASSERT_TRUE(dot) << N << " box " << box;
                EXPECT_EQ(dot.GetPrimitive().color, palette[p]);
                EXPECT_FLOAT_EQ(dot.WorldScale().x, 2 * v.CirlceRadius());
            }
        EXPECT_FLOAT_EQ(v.lineWidth(), v.CirlceRadius() * 0.85f);
        EXPECT_EQ(g.CountUnderBoard(), 2 * (N + 1) + 2 * N);
    }
}

// While the board slides in, the level is drawn one screen width to the side and the board
// object is moved out by twice the world x of the screen's right edge.
TEST(BoardDrawing, SlideOffsetMovesGridAndDotsButNotCellCentres) {
    BoardGame still;
    still.Open(1);
    float worldWidth = 2 * still.runtime().MainCamera().ScreenToWorldPoint({1080, 0, 0}).x;
    for (int direction : {1, -1}) {
        BoardGame g;
        g.BoardObject().GetAnimator().SetInteger("Level", direction);
        g.Open(1);
        EXPECT_FLOAT_EQ(g.BoardObject().Position().x, direction * worldWidth);
        for (int box : {1, 17, 25}) {
            const GameObject& dot = g.view().Dots()[box];
            if (!dot) continue;
            EXPECT_NEAR(dot.Position().x - still.view().Dots()[box].Position().x,
                        direction * worldWidth, 1e-4);
            EXPECT_FLOAT_EQ(g.board().GetPosition(box).x, still.board().GetPosition(box).x);
        }
        EXPECT_NEAR(g.view().MainLineObjects()[0].Position().x -
                        still.view().MainLineObjects()[0].Position().x,
                    direction * worldWidth, 1e-4);
    }
    EXPECT_EQ(still.BoardObject().Position().x, 0);
}

std::string LabelText(const GameObject& dot) {
    return dot.Child(0).Child(0).Text().text;
}

TEST(BoardDrawing, NumberLabelsAreShownHiddenAndShownAgain) {
    BoardGame g;
    g.prefs().SetInt(prefkeys::kColorLabel, 1);
    g.Open(1);
    const auto& pairs = g.game.levels.GetDotPosition();
    std::vector<std::uint32_t> labelIds;
    for (std::size_t p = 0; p < pairs.size(); ++p)
        for (int box : pairs[p]) {
            const GameObject& dot = g.view().Dots()[box];
            ASSERT_EQ(dot.ChildCount(), 1);
            EXPECT_EQ(LabelText(dot), std::to_string(p + 1));
            EXPECT_TRUE(dot.Child(0).ActiveInHierarchy());
            labelIds.push_back(dot.Child(0).Id());
        }
    g.Press(1);
    EXPECT_EQ(LabelText(g.view().CurrentBoxDotObject()), "");
    g.Release(1);

    prefkeys::ToggleFlag(g.prefs(), prefkeys::kColorLabel);
    g.board().DrawAllColorLabels();
    for (const auto& pair : pairs)
        for (int box : pair)
            EXPECT_FALSE(g.view().Dots()[box].Child(0).ActiveInHierarchy());

    prefkeys::ToggleFlag(g.prefs(), prefkeys::kColorLabel);
    g.board().DrawAllColorLabels();
    std::size_t i = 0;
    for (const auto& pair : pairs)
        for (int box : pair) {
            const GameObject& dot = g.view().Dots()[box];
            EXPECT_EQ(dot.ChildCount(), 1);
            EXPECT_TRUE(dot.Child(0).ActiveInHierarchy());
            EXPECT_EQ(dot.Child(0).Id(), labelIds[i++]) << "a new label for box " << box;
        }
}

int JointDots(const BoardGame& g) {
    int count = 0;
    for (const GameObject& dot : g.view().tmpDots())
        count += dot ? 1 : 0;
    return count;
}

// Level 1: red 1-17, green 2-10, orange 8-11, yellow 9-20, cyan 19-25.
TEST(BoardDrawing, JointDotsRoundTurnsOnly) {
    BoardGame g;
    g.Open(1);
    g.Draw({2, 3, 4, 5});  // straight
    EXPECT_EQ(JointDots(g), 0);
    g.Release(5);
    g.Draw({8, 13, 18, 23, 22});  // a turn at 23
    EXPECT_EQ(JointDots(g), 2);   // with the cap left on 5
    EXPECT_TRUE(g.view().tmpDots()[23]);
    EXPECT_EQ(g.view().tmpDots()[23].GetPrimitive().color, g.game.levels.GetColorMapping()[2]);
    EXPECT_FLOAT_EQ(g.view().tmpDots()[23].WorldScale().x, g.view().lineWidth());
    GameObject corner = g.view().tmpDots()[23];
    // Back onto the corner and turn there again: its joint dot stays the same object.
    g.Move(23);
    g.Move(24);
    EXPECT_EQ(g.view().tmpDots()[23], corner);
    EXPECT_EQ(JointDots(g), 2);
}

TEST(BoardDrawing, ColourLookups) {
    BoardGame g;
    g.Open(1);
    BoardController& board = g.board();
    const auto& palette = g.game.levels.GetColorMapping();
    EXPECT_EQ(board.GetColorIndex({0.25f, 0.5f, 0.75f, 1}), 0);
    EXPECT_EQ(board.GetColorIndex(palette[3]), 3);
    EXPECT_EQ(board.GetColorIndex(palette[8]), 6);  // grey is entry 6 first
    EXPECT_EQ(board.GetBoxColorIndex(20), 3);
    EXPECT_EQ(board.GetBoxColorIndex(13), 0);
    EXPECT_EQ(board.GetBoxColor(13), (Color{0, 0, 0, 1}));
    EXPECT_EQ(board.GetBoxColor(19), palette[4]);

    // The last filled box of an unfinished path has the path's colour; earlier boxes do not.
    g.Drag({9, 14, 13, 12});  // released over 12: saved as 9, 14, 13
    EXPECT_EQ(board.GetBoxColor(13), palette[3]);
    EXPECT_EQ(board.GetBoxColor(14), (Color{0, 0, 0, 1}));
}

}  // namespace
