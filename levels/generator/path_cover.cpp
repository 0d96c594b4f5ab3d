#include "levels/generator/path_cover.h"

#include <algorithm>

namespace levels::generator {

namespace {

std::vector<int> Snake(int size) {
    std::vector<int> path;
    for (int row = 0; row < size; ++row) {
        for (int step = 0; step < size; ++step) {
            path.push_back(row * size + (row % 2 == 0 ? step : size - 1 - step));
        }
    }
    return path;
}

// One backbite move at the path's last cell: join it to a random neighbour already on the path
// and reverse the part beyond that neighbour, which keeps a Hamiltonian path.
void Backbite(int size, std::vector<int>& path, std::vector<int>& position, Random& random) {
    const int last = path.back();
    const int row = last / size, column = last % size;
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const auto& step = steps[random.Below(4)];
    const int nextRow = row + step[0], nextColumn = column + step[1];
    if (nextRow < 0 || nextRow >= size || nextColumn < 0 || nextColumn >= size) return;
    const int at = position[static_cast<std::size_t>(nextRow * size + nextColumn)];
    if (at == static_cast<int>(path.size()) - 2) return;
    std::reverse(path.begin() + at + 1, path.end());
    for (std::size_t i = static_cast<std::size_t>(at) + 1; i < path.size(); ++i) {
        position[static_cast<std::size_t>(path[i])] = static_cast<int>(i);
    }
}

}  // namespace

PathCover RandomPathCover(int size, int pathCount, Random& random) {
    const int cells = size * size;
    std::vector<int> path = Snake(size);
    std::vector<int> position(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i)
        position[static_cast<std::size_t>(path[i])] = i;
    const int moves = 40 * cells;
    for (int move = 0; move < moves; ++move) {
        if (random.Below(2) == 0) {
            std::reverse(path.begin(), path.end());
            for (int i = 0; i < cells; ++i)
                position[static_cast<std::size_t>(path[i])] = i;
        }
        Backbite(size, path, position, random);
    }

    // Piece lengths: two cells each plus a uniformly random split of the rest, so that long and
    // short pieces both occur.
    const int extra = cells - 2 * pathCount;
    std::vector<bool> isBar(static_cast<std::size_t>(extra + pathCount - 1), false);
    for (int bars = 0; bars < pathCount - 1;) {
        const auto at = static_cast<std::size_t>(random.Below(static_cast<int>(isBar.size())));
        if (!isBar[at]) {
            isBar[at] = true;
            ++bars;
        }
    }
    std::vector<int> lengths(1, 2);
    for (bool bar : isBar) {
        if (bar) {
            lengths.push_back(2);
        } else {
            ++lengths.back();
        }
    }
    PathCover cover;
    std::size_t next = 0;
    for (int length : lengths) {
        std::vector<int> piece;
        for (int i = 0; i < length; ++i)
            piece.push_back(path[next++] + 1);
        cover.push_back(std::move(piece));
    }
    return cover;
}

solver::Puzzle PuzzleOf(int size, const PathCover& cover) {
    solver::Puzzle puzzle{size, {}};
    // One allocation: the maker measures a puzzle of its cover thousands of times a level.
    puzzle.pairs.reserve(cover.size());
    for (const auto& path : cover) {
        puzzle.pairs.push_back(
            {std::min(path.front(), path.back()), std::max(path.front(), path.back())});
    }
    return puzzle;
}

}  // namespace levels::generator
