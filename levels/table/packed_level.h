#pragma once

#include <array>
#include <cstdint>

#include "levels/table/level_table.h"

namespace levels::detail {

// A stored level as the build compiles it in: its board size and its pairs' boxes, first and
// second, one byte each (no stored board has more than 64 boxes). A quarter of the records'
// size, which the browser downloads; AllLevels() unpacks them once. The level number is the
// place in the table.
struct PackedLevel {
    std::uint8_t size;
    std::array<std::uint8_t, 2 * kMaxPairs> boxes;
};
static_assert(kMaxPairs * kMaxPairs <= 255, "every box of the largest stored board fits a byte");

}  // namespace levels::detail
