#include "levels/generator/clean_cover.h"

#include <array>
#include <cstdlib>

#include "levels/generator/cover_mutation.h"
#include "levels/solver/board_bits.h"

namespace levels::generator {

bool IsClean(int size, const PathCover& cover) {
    const int cells = size * size;
    // On the stack: the maker looks at thousands of covers per level.
    std::array<int, solver::kMaxBoardSize * solver::kMaxBoardSize> owner;
    std::array<int, solver::kMaxBoardSize * solver::kMaxBoardSize> place;
    if (size < 1 || size > solver::kMaxBoardSize) return false;
    owner.fill(-1);
    place.fill(0);
    for (std::size_t p = 0; p < cover.size(); ++p) {
        if (cover[p].size() < 3) return false;
        for (std::size_t i = 0; i < cover[p].size(); ++i) {
            const auto cell = static_cast<std::size_t>(cover[p][i] - 1);
            owner[cell] = static_cast<int>(p);
            place[cell] = static_cast<int>(i);
        }
    }
    for (int cell = 0; cell < cells; ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        for (int next :
             {cell % size + 1 < size ? cell + 1 : -1, cell + size < cells ? cell + size : -1}) {
            if (next < 0) continue;
            const auto there = static_cast<std::size_t>(next);
            if (owner[at] == owner[there] && std::abs(place[at] - place[there]) != 1) return false;
        }
    }
    return true;
}

PathCover RowCover(int size, int pathCount) {
    PathCover cover;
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

bool MutateCleanCover(int size, PathCover& cover, Random& random) {
    PathCover next = cover;
    if (!MutateCover(size, next, random) || !IsClean(size, next)) return false;
    cover = std::move(next);
    return true;
}

}  // namespace levels::generator
