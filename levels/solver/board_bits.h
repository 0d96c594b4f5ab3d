#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace levels::solver {

// A board of up to 8 x 8 cells as one 64-bit set: cell (row, column) is bit row * 8 + column,
// whatever the board size, so the neighbour shifts are the same for every size.
class BoardBits {
public:
    explicit BoardBits(int size);

    int size() const { return size_; }
    std::uint64_t board() const { return board_; }
    std::uint64_t neighbours(int cell) const { return neighbours_[static_cast<std::size_t>(cell)]; }

    // The set plus every board cell orthogonally next to it.
    std::uint64_t Dilate(std::uint64_t cells) const {
        return (cells | East(cells) | West(cells) | (cells << 8) | (cells >> 8)) & board_;
    }
    // Cells whose east / west / north / south neighbour is in `cells`.
    std::uint64_t WithEastIn(std::uint64_t cells) const { return (cells >> 1) & kNotColumn7; }
    std::uint64_t WithWestIn(std::uint64_t cells) const { return (cells << 1) & kNotColumn0; }
    std::uint64_t WithNorthIn(std::uint64_t cells) const { return cells << 8; }
    std::uint64_t WithSouthIn(std::uint64_t cells) const { return cells >> 8; }

    // The connected part of `within` that contains `seed`.
    std::uint64_t Flood(std::uint64_t seed, std::uint64_t within) const;

    int CellOfBox(int box) const { return (box - 1) / size_ * 8 + (box - 1) % size_; }
    int BoxOfCell(int cell) const { return cell / 8 * size_ + cell % 8 + 1; }

private:
    static constexpr std::uint64_t kColumn0 = 0x0101010101010101ULL;
    static constexpr std::uint64_t kNotColumn0 = ~kColumn0;
    static constexpr std::uint64_t kNotColumn7 = ~(kColumn0 << 7);

    static std::uint64_t East(std::uint64_t cells) { return (cells << 1) & kNotColumn0; }
    static std::uint64_t West(std::uint64_t cells) { return (cells >> 1) & kNotColumn7; }

    int size_;
    std::uint64_t board_ = 0;
    std::array<std::uint64_t, 64> neighbours_{};
};

inline std::uint64_t Bit(int cell) {
    return std::uint64_t{1} << cell;
}
inline int LowestCell(std::uint64_t cells) {
    return std::countr_zero(cells);
}

}  // namespace levels::solver
