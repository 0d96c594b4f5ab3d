#pragma once

#include <array>
#include <cstddef>

#include "levels/solver/cell_set.h"

namespace levels::solver {

// The largest board the solver takes.
inline constexpr int kMaxBoardSize = 12;

// Whether a board of `size` cells a side fits BoardBits<Words>: 8 x 8 in one word (its layout
// below), else `size` rows of size + 1 cells.
constexpr bool FitsWords(int size, int words) {
    return words == 1 ? size <= 8 : size * (size + 1) <= 64 * words;
}
// The fewest words a board fits in.
constexpr int WordsFor(int size) {
    int words = 1;
    while (!FitsWords(size, words))
        ++words;
    return words;
}
inline constexpr int kMaxWords = WordsFor(kMaxBoardSize);

// A board as a set of cells, cell (row, column) at row * stride + column. In one word the stride
// is 8 whatever the size, so the neighbour shifts are constants, and a column mask stops a step
// east or west at the edge. Wider boards leave a column past the last one off the board (stride
// size + 1): a step off either side lands there, and the board mask removes it.
template <int Words>
class BoardBits {
public:
    using Set = CellSet<Words>;

    explicit BoardBits(int size);

    int size() const { return size_; }
    Set board() const { return board_; }
    Set neighbours(int cell) const { return neighbours_[static_cast<std::size_t>(cell)]; }

    // The set plus every board cell orthogonally next to it.
    Set Dilate(Set cells) const {
        return (cells | East(cells) | West(cells) | (cells << Stride()) | (cells >> Stride())) &
               board_;
    }
    // Board cells whose east / west / north / south neighbour is in `cells`, a set of board
    // cells (cells off the board come out as they may).
    Set WithEastIn(Set cells) const {
        if constexpr (Words == 1) {
            return (cells >> 1) & kNotColumn7;
        } else {
            return cells >> 1;
        }
    }
    Set WithWestIn(Set cells) const {
        if constexpr (Words == 1) {
            return (cells << 1) & kNotColumn0;
        } else {
            return cells << 1;
        }
    }
    Set WithNorthIn(Set cells) const { return cells << Stride(); }
    Set WithSouthIn(Set cells) const { return cells >> Stride(); }

    // The connected part of `within` that contains `seed`.
    Set Flood(Set seed, Set within) const;

    int CellOfBox(int box) const { return (box - 1) / size_ * Stride() + (box - 1) % size_; }
    int BoxOfCell(int cell) const { return cell / Stride() * size_ + cell % Stride() + 1; }

private:
    static constexpr std::uint64_t kColumn0 = 0x0101010101010101ULL;
    static constexpr std::uint64_t kNotColumn0 = ~kColumn0;
    static constexpr std::uint64_t kNotColumn7 = ~(kColumn0 << 7);

    int Stride() const {
        if constexpr (Words == 1) {
            return 8;
        } else {
            return size_ + 1;
        }
    }
    Set East(Set cells) const {
        if constexpr (Words == 1) {
            return (cells << 1) & kNotColumn0;
        } else {
            return cells << 1;
        }
    }
    Set West(Set cells) const {
        if constexpr (Words == 1) {
            return (cells >> 1) & kNotColumn7;
        } else {
            return cells >> 1;
        }
    }

    int size_;
    Set board_{};
    std::array<Set, 64 * Words> neighbours_{};
};

// The board of `size` cells a side as BoardBits<Words> (a size it does not fit, or out of
// range, gives the one-cell board), built once for every search: a search of a small board
// takes a few microseconds, and building its neighbour table took a tenth of that.
template <int Words>
const BoardBits<Words>& SharedBoardBits(int size);

}  // namespace levels::solver
