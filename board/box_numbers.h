#pragma once

// Box numbers run row by row from 1 at the top-left box of an n x n board.
namespace boxnumbers {

// Row from the top (1-based) and column (1-based) of a box. An empty board has no rows.
constexpr int RowOf(int box, int n) {
    if (n == 0) return 0;
    return box / n + (box % n != 0 ? 1 : 0);
}
constexpr int ColumnOf(int box, int n) {
    if (n == 0) return 0;
    int c = box % n;
    return c == 0 ? n : c;
}

}  // namespace boxnumbers
