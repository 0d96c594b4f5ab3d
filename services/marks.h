#pragma once

#include "platform/core/math.h"

// A level's mark and the colours that show it, for the board that writes it, the level loader
// whose caption shows it and the level buttons.
namespace marks {

inline constexpr int kBest = 1;       // solved in the best count
inline constexpr int kMoreMoves = 2;  // solved with more moves

inline constexpr platform::Color kBestColor{0, 1, 0, 1};
inline constexpr platform::Color kMoreMovesColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

constexpr bool IsMark(int value) {
    return value == kBest || value == kMoreMoves;
}

// The colour of a mark, or `unmarked` for any other value.
constexpr platform::Color ColorOf(int mark, platform::Color unmarked) {
    return mark == kBest ? kBestColor : mark == kMoreMoves ? kMoreMovesColor : unmarked;
}

}  // namespace marks
