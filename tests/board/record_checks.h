#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

// Checks of the board's records shared by the random-input test and the long random run.
namespace record_checks {

// Whether boxes a and b of an n x n board are orthogonal neighbours.
inline bool Neighbours(int n, int a, int b) {
    if (a < 1 || b < 1 || a > n * n || b > n * n) return false;
    int ra = (a - 1) / n, ca = (a - 1) % n, rb = (b - 1) / n, cb = (b - 1) % n;
    return std::abs(ra - rb) + std::abs(ca - cb) == 1;
}

// Whether a completed record (slots below 1 hold no box) runs from one of the pair's dots
// through neighbouring boxes, each once, to the other dot or to a box next to it (a release
// beside the dot completes without entering it).
inline bool Joins(int n, const std::array<int, 2>& pair, const std::vector<int>& slots) {
    std::vector<int> path;
    for (int box : slots)
        if (box >= 1 && (path.empty() || path.back() != box)) path.push_back(box);
    if (path.empty() || (path.front() != pair[0] && path.front() != pair[1])) return false;
    int other = path.front() == pair[0] ? pair[1] : pair[0];
    for (std::size_t i = 1; i < path.size(); ++i)
        if (!Neighbours(n, path[i - 1], path[i])) return false;
    std::vector<int> sorted = path;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
    return path.back() == other || Neighbours(n, path.back(), other);
}

}  // namespace record_checks
