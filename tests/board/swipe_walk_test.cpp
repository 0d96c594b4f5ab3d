// The cells a straight pointer move crosses, one side at a time.

#include <gtest/gtest.h>

#include <vector>

#include "board/swipe_walk.h"

namespace {

using board::GridCell;

std::vector<GridCell> Walk(float x0, float y0, float x1, float y1, bool acrossOnTie = true) {
    std::vector<GridCell> cells;
    board::WalkCells(
        x0, y0, x1, y1, 64, [&](GridCell c) { cells.push_back(c); },
        [&](GridCell, GridCell) { return acrossOnTie; });
    return cells;
}

TEST(SwipeWalk, CrossesEveryCellOnTheWay) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        bool acrossOnTie;
        std::vector<GridCell> cells;
    };
    const Case cases[] = {
        {"within one cell", 1.2f, 1.2f, 1.8f, 1.7f, true, {}},
        {"across a row", 0.5f, 0.5f, 3.5f, 0.5f, true, {{2, 1}, {3, 1}, {4, 1}}},
        {"down a column, backwards", 2.5f, 4.5f, 2.5f, 1.5f, true, {{3, 4}, {3, 3}, {3, 2}}},
        // A shallow slope crosses the column sides before the row side.
        {"a shallow slope", 0.5f, 0.5f, 3.5f, 1.4f, true, {{2, 1}, {3, 1}, {3, 2}, {4, 2}}},
        {"through a corner, across first", 0.5f, 0.5f, 1.5f, 1.5f, true, {{2, 1}, {2, 2}}},
        {"through a corner, along first", 0.5f, 0.5f, 1.5f, 1.5f, false, {{1, 2}, {2, 2}}},
        {"a long diagonal", 0.5f, 2.5f, 2.5f, 0.5f, true, {{2, 3}, {2, 2}, {3, 2}, {3, 1}}},
        // Cells count from 1 and hold (i - 1, i]: a point on a side belongs to the lower cell.
        {"from a side", 1.0f, 0.5f, 2.5f, 0.5f, true, {{2, 1}, {3, 1}}},
        {"off the board and back", -1.5f, 0.5f, 1.5f, 0.5f, true, {{0, 1}, {1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walk(c.x0, c.y0, c.x1, c.y1, c.acrossOnTie), c.cells);
    }
}

// Each cell shares a side with the one before, and the walk ends in the cell of its end point,
// whatever the slope.
TEST(SwipeWalk, StepsOneSideAtATimeToTheEnd) {
    for (float x1 = -3.3f; x1 < 4; x1 += 0.37f)
        for (float y1 = -2.9f; y1 < 4; y1 += 0.41f) {
            std::vector<GridCell> cells = Walk(0.55f, 0.45f, x1, y1);
            GridCell at{board::CellOf(0.55f), board::CellOf(0.45f)};
            for (const GridCell& next : cells) {
                ASSERT_EQ(std::abs(next.x - at.x) + std::abs(next.y - at.y), 1) << x1 << " " << y1;
                at = next;
            }
            EXPECT_EQ(at, (GridCell{board::CellOf(x1), board::CellOf(y1)})) << x1 << " " << y1;
        }
}

TEST(SwipeWalk, StopsAtItsLimit) {
    std::vector<GridCell> cells;
    board::WalkCells(
        0.5f, 0.5f, 100.5f, 0.5f, 5, [&](GridCell c) { cells.push_back(c); },
        [](GridCell, GridCell) { return true; });
    EXPECT_EQ(cells.size(), 5u);
}

}  // namespace
