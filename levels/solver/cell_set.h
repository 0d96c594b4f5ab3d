#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace levels::solver {

// A set of cells in Words 64-bit words, cell i at bit i % 64 of word i / 64. The search keeps
// one-word boards on a plain std::uint64_t (CellSet<1>), whose operations are single
// instructions; larger boards pay for a short loop over the words.
template <int Words>
struct WideCells {
    std::array<std::uint64_t, Words> word{};

    friend WideCells operator|(WideCells a, const WideCells& b) {
        for (int i = 0; i < Words; ++i)
            a.word[i] |= b.word[i];
        return a;
    }
    friend WideCells operator&(WideCells a, const WideCells& b) {
        for (int i = 0; i < Words; ++i)
            a.word[i] &= b.word[i];
        return a;
    }
    friend WideCells operator^(WideCells a, const WideCells& b) {
        for (int i = 0; i < Words; ++i)
            a.word[i] ^= b.word[i];
        return a;
    }
    friend WideCells operator~(WideCells a) {
        for (std::uint64_t& w : a.word)
            w = ~w;
        return a;
    }
    WideCells& operator|=(const WideCells& b) { return *this = *this | b; }
    WideCells& operator&=(const WideCells& b) { return *this = *this & b; }
    friend bool operator==(const WideCells&, const WideCells&) = default;

    // Every cell moved `n` places up (towards higher cells) or down, 0 < n < 64; cells moved
    // past either end are lost.
    friend WideCells operator<<(const WideCells& a, int n) {
        WideCells moved;
        moved.word[0] = a.word[0] << n;
        for (int i = 1; i < Words; ++i)
            moved.word[i] = (a.word[i] << n) | (a.word[i - 1] >> (64 - n));
        return moved;
    }
    friend WideCells operator>>(const WideCells& a, int n) {
        WideCells moved;
        for (int i = 0; i + 1 < Words; ++i)
            moved.word[i] = (a.word[i] >> n) | (a.word[i + 1] << (64 - n));
        moved.word[Words - 1] = a.word[Words - 1] >> n;
        return moved;
    }
};

template <int Words>
using CellSet = std::conditional_t<Words == 1, std::uint64_t, WideCells<Words>>;

// The operations the search needs beyond the bitwise ones, for both forms.
inline bool Any(std::uint64_t cells) {
    return cells != 0;
}
inline std::uint64_t WithoutLowest(std::uint64_t cells) {
    return cells & (cells - 1);
}
inline int LowestCell(std::uint64_t cells) {
    return std::countr_zero(cells);
}

template <int Words>
bool Any(const WideCells<Words>& cells) {
    std::uint64_t any = 0;
    for (std::uint64_t w : cells.word)
        any |= w;
    return any != 0;
}
template <int Words>
WideCells<Words> WithoutLowest(WideCells<Words> cells) {
    for (std::uint64_t& w : cells.word) {
        if (w != 0) {
            w &= w - 1;
            break;
        }
    }
    return cells;
}
// The lowest cell of a set that is not empty.
template <int Words>
int LowestCell(const WideCells<Words>& cells) {
    int i = 0;
    while (cells.word[static_cast<std::size_t>(i)] == 0)
        ++i;
    return 64 * i + std::countr_zero(cells.word[static_cast<std::size_t>(i)]);
}

template <int Words>
CellSet<Words> Bit(int cell) {
    if constexpr (Words == 1) {
        return std::uint64_t{1} << cell;
    } else {
        WideCells<Words> one;
        one.word[static_cast<std::size_t>(cell / 64)] = std::uint64_t{1} << (cell % 64);
        return one;
    }
}

}  // namespace levels::solver
