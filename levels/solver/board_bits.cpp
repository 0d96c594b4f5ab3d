#include "levels/solver/board_bits.h"

namespace levels::solver {

BoardBits::BoardBits(int size) : size_(size) {
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column)
            board_ |= Bit(row * 8 + column);
    }
    for (int cell = 0; cell < 64; ++cell) {
        if (board_ & Bit(cell))
            neighbours_[static_cast<std::size_t>(cell)] = Dilate(Bit(cell)) & ~Bit(cell);
    }
}

std::uint64_t BoardBits::Flood(std::uint64_t seed, std::uint64_t within) const {
    std::uint64_t reached = seed & within;
    for (;;) {
        const std::uint64_t grown = Dilate(reached) & within;
        if (grown == reached) return reached;
        reached = grown;
    }
}

}  // namespace levels::solver
