#pragma once

#include <cmath>

// The cells a straight pointer move crosses, one neighbour at a time, so that a quick swipe can
// be drawn as if the finger had stopped in every cell on its way.
namespace board {

// A cell in the board's own counting: column `x` and row `y` from 1, where cell i holds the
// coordinates in (i - 1, i], as the hit test counts them; cells off the board have numbers
// outside 1 ... n.
struct GridCell {
    int x, y;
    bool operator==(const GridCell&) const = default;
};

// Of the whole move, in the fractions the walk compares.
inline constexpr float kCornerTolerance = 1e-3f;

inline int CellOf(float coordinate) {
    return static_cast<int>(std::ceil(coordinate));
}

// Calls `visit` with every cell after the one of `from`, up to and including the one of `to`,
// each sharing a side with the one before. The coordinates are in cells (one unit a cell). A
// move exactly through a corner crosses neither side first: `acrossFirst(across, along)` then
// picks, given the cell beside in x and the one beside in y. Stops after `limit` cells.
template <class Visit, class Pick>
void WalkCells(float fromX, float fromY, float toX, float toY, int limit, Visit visit,
               Pick acrossFirst) {
    GridCell cell{CellOf(fromX), CellOf(fromY)};
    const GridCell end{CellOf(toX), CellOf(toY)};
    const float dx = toX - fromX, dy = toY - fromY;
    const int stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
    // The fraction of the move at which the next side across x (or y) is crossed.
    auto nextSide = [](int at, float from, float d, int step) {
        if (d == 0) return INFINITY;
        const float side = step > 0 ? static_cast<float>(at) : static_cast<float>(at - 1);
        return (side - from) / d;
    };
    float tX = nextSide(cell.x, fromX, dx, stepX), tY = nextSide(cell.y, fromY, dy, stepY);
    for (int count = 0; !(cell == end) && count < limit; ++count) {
        bool alongX = cell.x != end.x && (cell.y == end.y || tX < tY);
        // Within a hair of the corner counts as through it: a box centre is found through the
        // camera and back, a few thousandths off.
        if (cell.x != end.x && cell.y != end.y && std::fabs(tX - tY) < kCornerTolerance)
            alongX =
                acrossFirst(GridCell{cell.x + stepX, cell.y}, GridCell{cell.x, cell.y + stepY});
        if (alongX) {
            cell.x += stepX;
            tX += static_cast<float>(stepX) / dx;
        } else {
            cell.y += stepY;
            tY += static_cast<float>(stepY) / dy;
        }
        visit(cell);
    }
}

}  // namespace board
