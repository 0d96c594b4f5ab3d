/*
 * Builds the cell masks and neighbour table of a board once per size and word count and hands them
 * out as shared, read-only objects; Flood grows a set of cells within such a board.
 */
#include "levels/solver/board_bits.h"

#include <algorithm>
#include <vector>

namespace levels::solver {

template <int Words>
BoardBits<Words>::BoardBits(int size) : size_(size) {
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column)
            board_ |= Bit<Words>(row * Stride() + column);
    }
    // board_ must be complete by now, since Dilate cuts its result to it. Cells off the board keep
    // an empty neighbour set.
    for (int cell = 0; cell < 64 * Words; ++cell) {
        if (Any(board_ & Bit<Words>(cell)))
            neighbours_[static_cast<std::size_t>(cell)] =
                Dilate(Bit<Words>(cell)) & ~Bit<Words>(cell);
    }
}

template <int Words>
typename BoardBits<Words>::Set BoardBits<Words>::Flood(Set seed, Set within) const {
    // A seed outside `within` gives an empty set. Each round adds one step in every direction, and
    // the loop ends when a round adds nothing.
    Set reached = seed & within;
    for (;;) {
        const Set grown = Dilate(reached) & within;
        if (grown == reached) return reached;
        reached = grown;
    }
}

template <int Words>
const BoardBits<Words>& SharedBoardBits(int size) {
    static const std::vector<BoardBits<Words>> boards = [] {
        std::vector<BoardBits<Words>> all;
        // Size 0 and sizes that do not fit still get a one-cell entry, so that the index equals
        // the size.
        for (int side = 0; side <= kMaxBoardSize; ++side)
            all.emplace_back(side >= 1 && FitsWords(side, Words) ? side : 1);
        return all;
    }();
    return boards[static_cast<std::size_t>(std::clamp(size, 0, kMaxBoardSize))];
}

template const BoardBits<1>& SharedBoardBits<1>(int);
template const BoardBits<2>& SharedBoardBits<2>(int);
template const BoardBits<3>& SharedBoardBits<3>(int);
template class BoardBits<1>;
template class BoardBits<2>;
template class BoardBits<3>;
static_assert(kMaxWords == 3, "every word count up to kMaxWords is instantiated here");

}  // namespace levels::solver
