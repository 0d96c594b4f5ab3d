// The choice of a hint: which solution the board is closest to, and which colour of it to draw.

#include "board/hint_choice.h"

#include <gtest/gtest.h>

namespace {

using boardhint::BoardRecords;
using boardhint::NextHint;
using levels::solver::Solution;

// A 3 x 3 board with two pairs, 1-3 and 7-9, and its two covering solutions: the top pair over
// the top row and the bottom pair round through the middle row, or the other way round.
const std::vector<Solution> kTwoWays = {
    {{1, 2, 3}, {7, 4, 5, 6, 9, 8}},  // not a real cover: only the choice is under test
    {{1, 4, 5, 2, 3}, {7, 8, 9}},
};

BoardRecords Board(std::vector<std::vector<int>> completed,
                   std::vector<std::pair<int, int>> cells) {
    BoardRecords board{std::move(completed), std::vector<int>(10, -1)};
    for (auto [box, colour] : cells)
        board.boxColour[static_cast<std::size_t>(box)] = colour;
    return board;
}

TEST(HintChoice, DrawsTheFirstColourOffItsPathInTheClosestSolution) {
    struct Case {
        const char* what;
        BoardRecords board;
        int colour;
        std::vector<int> boxes;
    };
    const Case cases[] = {
        {"an empty board takes the first solution's first pair", Board({{}, {}}, {}), 0, {1, 2, 3}},
        {"a pair on its path in the second solution leads there",
         Board({{}, {7, 8, 9}}, {{7, 1}, {8, 1}, {9, 1}}),
         0,
         {1, 4, 5, 2, 3}},
        {"a path drawn from its second dot counts as on its path",
         Board({{3, 2, 1}, {}}, {{1, 0}, {2, 0}, {3, 0}}),
         1,
         {7, 4, 5, 6, 9, 8}},
        {"boxes of an unfinished path lean to the solution they agree with",
         Board({{}, {}}, {{1, 0}, {4, 0}, {5, 0}}),
         0,
         {1, 4, 5, 2, 3}},
        {"a completed wrong path is drawn again, from the solution it agrees with more",
         Board({{1, 4, 7, 8, 9, 6, 3}, {}},
               {{1, 0}, {4, 0}, {7, 0}, {8, 0}, {9, 0}, {6, 0}, {3, 0}}),
         0,
         {1, 4, 5, 2, 3}},
        {"colours on their paths outweigh agreeing boxes",
         Board({{1, 2, 3}, {}}, {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {8, 1}, {9, 1}}),
         1,
         {7, 4, 5, 6, 9, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hint = NextHint(kTwoWays, c.board);
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->colour, c.colour);
        EXPECT_EQ(hint->boxes, c.boxes);
    }
}

TEST(HintChoice, NothingLeftWhenEveryColourIsOnItsPathOrThereIsNoSolution) {
    EXPECT_FALSE(NextHint(kTwoWays, Board({{1, 2, 3}, {8, 9, 6, 5, 4, 7}}, {})));
    EXPECT_FALSE(NextHint({}, Board({{}, {}}, {})));
}

}  // namespace
