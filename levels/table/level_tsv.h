#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "levels/table/level_table.h"

namespace levels {

// The text form of the table: one line per level in ascending order, TAB-separated: the level
// number, the board size N, then N pairs written `first-second` (level 1 starts "1\t5\t1-17").

struct ParsedTable {
    std::vector<LevelRecord> records;
    std::string error;  // "<fileName>:<line>: <what is wrong>", empty when the text is valid
};

// Checks the form and the per-record rules: all 600 levels in order, the band's size, N pairs,
// boxes on the board, no box used twice in a record.
ParsedTable ParseLevelTable(std::string_view text, std::string_view fileName);

std::string FormatLevelLine(const LevelRecord& record);
std::string FormatLevelTable(std::span<const LevelRecord> records);

}  // namespace levels
