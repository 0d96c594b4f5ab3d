/*
 * Keeps path covers clean while they are reshaped. RowCover lays out a plain starting cover,
 * MutateCleanCover applies one random change in place, and IsClean decides whether it stays. A
 * refused change is rolled back from the caller's CoverUndo, so a cover that was clean before the
 * call is clean after it.
 */
#include "levels/generator/clean_cover.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "levels/solver/board_bits.h"

namespace levels::generator {

bool IsClean(int size, const PathCover& cover) {
    // On the stack: the maker looks at thousands of covers per level.
    std::array<int, solver::kMaxBoardSize * solver::kMaxBoardSize> owner;
    std::array<int, solver::kMaxBoardSize * solver::kMaxBoardSize> place;
    // Comes before the fills, because the arrays hold no more than kMaxBoardSize squared cells.
    if (size < 1 || size > solver::kMaxBoardSize) return false;
    const auto cells = static_cast<std::size_t>(size * size);
    std::fill_n(owner.begin(), cells, -1);
    std::fill_n(place.begin(), cells, 0);
    for (std::size_t p = 0; p < cover.size(); ++p) {
        if (cover[p].size() < 3) return false;
        for (std::size_t i = 0; i < cover[p].size(); ++i) {
            const auto cell = static_cast<std::size_t>(cover[p][i] - 1);
            owner[cell] = static_cast<int>(p);
            place[cell] = static_cast<int>(i);
        }
    }
    // True for cells of one path that are not consecutive on it. On a 3 x 3 board the path 1, 2,
    // 5, 4 has boxes 1 and 4 touching at places 0 and 3, so the cover is refused.
    auto apart = [&](std::size_t at, std::size_t there) {
        return owner[at] == owner[there] && std::abs(place[at] - place[there]) != 1;
    };
    const auto side = static_cast<std::size_t>(size);
    for (std::size_t row = 0; row < side; ++row) {
        for (std::size_t column = 0; column < side; ++column) {
            const std::size_t at = row * side + column;
            if (column + 1 < side && apart(at, at + 1)) return false;
            if (row + 1 < side && apart(at, at + side)) return false;
        }
    }
    return true;
}

PathCover RowCover(int size, int pathCount) {
    PathCover cover;
    // With size 6 and pathCount 8, split is 2: two rows give four halves and four stay whole.
    const int split = pathCount - size;
    for (int row = 0; row < size; ++row) {
        std::vector<int> path;
        for (int column = 0; column < size; ++column)
            path.push_back(row * size + column + 1);
        if (row < split) {
            const auto half = static_cast<std::ptrdiff_t>(size / 2);
            cover.emplace_back(path.begin(), path.begin() + half);
            cover.emplace_back(path.begin() + half, path.end());
        } else {
            cover.push_back(std::move(path));
        }
    }
    return cover;
}

bool MutateCleanCover(int size, PathCover& cover, Random& random, CoverUndo& undo) {
    // Keep skips an index it already holds, so records left from an earlier change would restore
    // old cells.
    undo.Clear();
    if (!MutateCover(size, cover, random, &undo)) return false;
    if (IsClean(size, cover)) return true;
    undo.Restore(cover);
    return false;
}

}  // namespace levels::generator
