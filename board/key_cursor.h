#pragma once

#include "platform/core/input.h"

namespace board {

// The box one arrow takes a cursor to from `box` on an n x n board (boxes 1 to n * n, row by
// row from the top-left): the neighbour that way, or `box` itself at the board's edge. Keys
// that are no arrow leave it where it is.
inline int CursorStep(int box, int n, platform::NamedKey key) {
    const int row = (box - 1) / n, column = (box - 1) % n;
    switch (key) {
        case platform::NamedKey::Left:
            return column > 0 ? box - 1 : box;
        case platform::NamedKey::Right:
            return column < n - 1 ? box + 1 : box;
        case platform::NamedKey::Up:
            return row > 0 ? box - n : box;
        case platform::NamedKey::Down:
            return row < n - 1 ? box + n : box;
        default:
            return box;
    }
}

inline bool IsArrow(platform::NamedKey key) {
    return key == platform::NamedKey::Left || key == platform::NamedKey::Right ||
           key == platform::NamedKey::Up || key == platform::NamedKey::Down;
}

}  // namespace board
