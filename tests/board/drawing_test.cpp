/*
 * Opens stored levels on the headless host and checks the objects drawn for them: grid lines,
 * dots, number labels, colour-blind symbols, joint dots and their colours. The expected values
 * come from the level's own pair list and palette, where a pair's index is also its colour index.
 * Settings that shape the first drawing go in before Open, which runs a frame before it returns;
 * later changes to labels are applied with DrawAllColorLabels. Where a setting's effect is
 * measured as a difference, a second game without it serves as the baseline.
 */
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "board_test_support.h"

namespace {

using boardtest::BoardGame;
using platform::Color;
using platform::GameObject;
using platform::Vec2;

// Indexed by board size, so entries 0 to 4 are only padding. Size 5 starts at level 1 and size 8
// at level 451.
constexpr int kFirstLevelOfSize[] = {0, 0, 0, 0, 0, 1, 151, 301, 451};

TEST(BoardDrawing, GridAndDotsForEverySize) {
    for (int N = 5; N <= 8; ++N) {
        BoardGame g;
        g.Open(kFirstLevelOfSize[N]);
        auto v = g.view();
        // N cells need N + 1 lines in each direction: 12 lines for N = 5, of which 6 are vertical.
        EXPECT_EQ(v.GridLineCount(), 2 * (N + 1)) << N;
        int vertical = 0;
        for (int i = 0; i < v.GridLineCount(); ++i) {
            const GameObject& line = v.GridLines()[i];
            ASSERT_TRUE(line) << N << " line " << i;
            // A line counts as vertical when its x scale is exactly 0.015, so a new line thickness
            // has to be changed here too.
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
                EXPECT_FLOAT_EQ(dot.WorldScale().x, 2 * v.CircleRadius());
            }
        EXPECT_FLOAT_EQ(v.LineWidth(), v.CircleRadius() * 0.85f);
        // Lines plus two dots for each of N pairs, 12 + 10 = 22 for N = 5. An extra object left
        // under the board breaks the sum.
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
        // Has to precede Open, because the offset is read while the level is being drawn. 1 shifts
        // to the right, -1 to the left.
        g.BoardObject().GetAnimator().SetInteger("Level", direction);
        g.Open(1);
        EXPECT_FLOAT_EQ(g.BoardObject().Position().x, direction * worldWidth);
        for (int box : {1, 17, 25}) {
            const GameObject& dot = g.view().Dots()[box];
            // A box without a dot has no position to compare. In level 1 boxes 1, 17 and 25 all
            // hold one.
            if (!dot) continue;
            EXPECT_NEAR(dot.Position().x - still.view().Dots()[box].Position().x,
                        direction * worldWidth, 1e-4);
            // Dots carry the offset but GetPosition does not, so cell centres already match the
            // board at rest.
            EXPECT_FLOAT_EQ(g.board().GetPosition(box).x, still.board().GetPosition(box).x);
        }
        EXPECT_NEAR(g.view().GridLines()[0].Position().x - still.view().GridLines()[0].Position().x,
                    direction * worldWidth, 1e-4);
    }
    EXPECT_EQ(still.BoardObject().Position().x, 0);
}

// The text sits two levels down, on the first child of the dot's first child. The cursor is read
// the same way, so it needs the same nesting.
std::string LabelText(const GameObject& dot) {
    return dot.Child(0).Child(0).Text().text;
}

TEST(BoardDrawing, NumberLabelsAreShownHiddenAndShownAgain) {
    BoardGame g;
    g.prefs().SetInt(prefkeys::kColorLabel, 1);
    g.Open(1);
    const auto& pairs = g.game.levels.GetDotPosition();
    // Filled in pair order, then box order. The last loop of the test walks the same order, so a
    // running index finds each label again.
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
    EXPECT_EQ(LabelText(g.view().Cursor()), "");
    g.Release(1);

    prefkeys::ToggleFlag(g.prefs(), prefkeys::kColorLabel);
    g.board().DrawAllColorLabels();
    // The label must still exist as child 0 while hidden: it is switched off, not destroyed.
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
            // An equal id proves the first label was switched on again instead of a second one
            // being made.
            EXPECT_EQ(dot.Child(0).Id(), labelIds[i++]) << "a new label for box " << box;
        }
}

// Each part of a dot's symbol: shape, place and size on the dot, whether it is a hole.
std::vector<std::tuple<int, float, float, float, float, bool>> SymbolOf(const GameObject& dot) {
    std::vector<std::tuple<int, float, float, float, float, bool>> parts;
    GameObject symbol = dot.FindChild("Symbol");
    // Testing the handle first gives an empty list for a dot without a symbol.
    for (int i = 0; symbol && i < symbol.ChildCount(); ++i) {
        GameObject part = symbol.Child(i);
        // A part in the dot's own colour looks like a gap in the symbol.
        bool hole = part.GetPrimitive().color == dot.GetPrimitive().color;
        // Only local values are kept, so the two dots of a pair compare equal wherever they lie.
        // Colour enters only as the hole flag, so two pairs cannot pass as different by colour
        // alone.
        parts.emplace_back(static_cast<int>(part.GetPrimitive().shape), part.LocalPosition().x,
                           part.LocalPosition().y, part.LocalScale().x, part.LocalScale().y, hole);
        // In front of the dot and of the path segments that meet it (depth 0).
        EXPECT_LT(part.Position().z, 0);
    }
    return parts;
}

TEST(BoardDrawing, ColourBlindDotsCarryAShapeOfTheirPairOnlyWhileItIsOn) {
    BoardGame plain;
    plain.Open(451);
    BoardGame g;
    g.prefs().SetInt(prefkeys::kColorBlind, 1);
    g.Open(451);
    const auto& pairs = g.game.levels.GetDotPosition();
    ASSERT_EQ(pairs.size(), 8u);
    std::set<std::vector<std::tuple<int, float, float, float, float, bool>>> shapes;
    int added = 0;
    for (const auto& pair : pairs) {
        const GameObject& first = g.view().Dots()[pair[0]];
        auto symbol = SymbolOf(first);
        ASSERT_FALSE(symbol.empty());
        EXPECT_EQ(SymbolOf(g.view().Dots()[pair[1]]), symbol);
        EXPECT_TRUE(first.FindChild("Symbol").ActiveInHierarchy());
        EXPECT_FALSE(plain.view().Dots()[pair[0]].FindChild("Symbol"));
        shapes.insert(symbol);
        // Both dots of the pair gain the symbol object and its parts: a symbol of three parts adds
        // 2 * (1 + 3) = 8 objects.
        added += 2 * (1 + static_cast<int>(symbol.size()));
    }
    // The set drops repeats, so the sizes match only if every pair has its own shape.
    EXPECT_EQ(shapes.size(), pairs.size()) << "two pairs share a shape";
    EXPECT_EQ(g.CountUnderBoard(), plain.CountUnderBoard() + added);

    // Numbers take the symbols' place and give it back.
    for (int labels : {1, 0}) {
        // Labels go on first, so the second pass checks that they are hidden again and the symbols
        // return.
        g.prefs().SetInt(prefkeys::kColorLabel, labels);
        g.board().DrawAllColorLabels();
        for (const auto& pair : pairs)
            for (int box : pair) {
                const GameObject& dot = g.view().Dots()[box];
                EXPECT_EQ(dot.FindChild("Symbol").ActiveInHierarchy(), labels == 0);
                EXPECT_EQ(dot.FindChild("Label").ActiveInHierarchy(), labels == 1);
            }
    }
}

// Slots are indexed by box number, and an empty slot holds a handle that tests false.
int JointDots(const BoardGame& g) {
    int count = 0;
    for (int box = 0; box < g.view().JointSlots(); ++box)
        count += g.view().JointAt(box) ? 1 : 0;
    return count;
}

// Level 1: red 1-17, green 2-10, orange 8-11, yellow 9-20, cyan 19-25.
TEST(BoardDrawing, JointDotsRoundTurnsOnly) {
    BoardGame g;
    g.Open(1);
    g.Draw({2, 3, 4, 5});  // straight
    EXPECT_EQ(JointDots(g), 0);
    // Green is let go short of its dot on 10, which leaves a cap in the joint slot of box 5.
    g.Release(5);
    // 8, 13, 18 and 23 run down column 3, then 22 lies to the left.
    g.Draw({8, 13, 18, 23, 22});  // a turn at 23
    EXPECT_EQ(JointDots(g), 2);   // with the cap left on 5
    EXPECT_TRUE(g.view().JointAt(23));
    EXPECT_EQ(g.view().JointAt(23).GetPrimitive().color, g.game.levels.GetColorMapping()[2]);
    EXPECT_FLOAT_EQ(g.view().JointAt(23).WorldScale().x, g.view().LineWidth());
    GameObject corner = g.view().JointAt(23);
    // Back onto the corner and turn there again: its joint dot stays the same object.
    g.Move(23);
    // The path now leaves 23 to the right instead of the left. It is still one corner, so the
    // count stays at 2 with the cap on 5.
    g.Move(24);
    EXPECT_EQ(g.view().JointAt(23), corner);
    EXPECT_EQ(JointDots(g), 2);
}

// Colours are pair numbers; the palette is read only to draw them.
TEST(BoardDrawing, ShapesTakeTheirPairsColour) {
    BoardGame g;
    g.Open(1);
    const board::BoardState& state = g.board().State();
    // Box 20 ends the fourth pair, 9-20, hence colour 3. Box 13 has no dot and gives -1.
    EXPECT_EQ(state.DotColour(20), 3);
    EXPECT_EQ(state.DotColour(13), -1);
    // Turns at 14, so there is a joint to inspect, and keeps the pointer down, so the stroke, its
    // segments and the cursor can still be read.
    g.Draw({9, 14, 13});
    EXPECT_EQ(state.StrokeColour(), 3);
    const auto& palette = g.game.levels.GetColorMapping();
    EXPECT_EQ(g.view().Cursor().GetPrimitive().color, palette[3]);
    EXPECT_EQ(g.view().JointAt(14).GetPrimitive().color, palette[3]);
    EXPECT_EQ((*g.view().StrokeSegments())[0].GetPrimitive().color, palette[3]);
}

}  // namespace
