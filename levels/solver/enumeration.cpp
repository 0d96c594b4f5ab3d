/*
 * Counts the solutions of a puzzle by plain exhaustive search: pairs are joined one after another
 * by walks over free cells, and each complete joining is counted, those that fill the board also
 * as covering. StartPair and Walk call each other and undo their marks on return, so one board
 * state serves the whole search.
 */
#include "levels/solver/enumeration.h"

#include <vector>

namespace levels::solver {

namespace {

class Enumerator {
public:
    explicit Enumerator(const Puzzle& puzzle) : puzzle_(puzzle) {
        const int n = puzzle.size;
        // Boxes are numbered from 1, so entry 0 stays unused; -1 marks a free box. Both ends of
        // each pair are owned before the search starts, which keeps other paths off them.
        owner_.assign(static_cast<std::size_t>(n * n + 1), -1);
        for (std::size_t p = 0; p < puzzle.pairs.size(); ++p) {
            owner_[static_cast<std::size_t>(puzzle.pairs[p].first)] = static_cast<int>(p);
            owner_[static_cast<std::size_t>(puzzle.pairs[p].second)] = static_cast<int>(p);
        }
    }

    EnumeratedCounts Run() {
        StartPair(0);
        return counts_;
    }

private:
    void StartPair(std::size_t p) {
        if (p == puzzle_.pairs.size()) {
            ++counts_.any;
            if (used_ == puzzle_.size * puzzle_.size) ++counts_.covering;
            return;
        }
        used_ += 2;
        Walk(p, puzzle_.pairs[p].first);
        used_ -= 2;
    }

    void Walk(std::size_t p, int box) {
        const int n = puzzle_.size;
        const int row = (box - 1) / n, column = (box - 1) % n;
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& step : steps) {
            const int r = row + step[0], c = column + step[1];
            if (r < 0 || r >= n || c < 0 || c >= n) continue;
            const int next = r * n + c + 1;
            // The far end is already owned, so it must be tested before the owner check, which
            // would turn it away. The walk then tries the remaining directions, to find other
            // routes for the same pair.
            if (next == puzzle_.pairs[p].second) {
                StartPair(p + 1);
                continue;
            }
            int& owner = owner_[static_cast<std::size_t>(next)];
            if (owner != -1) continue;
            owner = static_cast<int>(p);
            ++used_;
            Walk(p, next);
            --used_;
            owner = -1;
        }
    }

    const Puzzle& puzzle_;
    std::vector<int> owner_;
    int used_ = 0;
    EnumeratedCounts counts_;
};

}  // namespace

EnumeratedCounts CountByEnumeration(const Puzzle& puzzle) {
    return Enumerator(puzzle).Run();
}

}  // namespace levels::solver
