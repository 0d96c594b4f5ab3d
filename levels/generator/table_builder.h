#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "levels/generator/puzzle_maker.h"
#include "levels/generator/table_rules.h"
#include "levels/table/level_table.h"

namespace levels::generator {

// Generated puzzles per stored band, in the order they were made.
struct CandidatePools {
    PerBand<std::vector<Candidate>> unique;
    PerBand<std::vector<Candidate>> several;
};

struct BuiltTable {
    std::vector<LevelRecord> records;
    std::string error;  // why the pools could not make a table, empty on success
};

// Makes the 600 records: the fixed rows as they stand; the levels that must have several
// covering solutions from `several`; every other level from `unique`. Picks how many pairs on
// neighbouring cells each level gets so that the table's totals come out exact, spreads the
// picks over the whole difficulty range of each pool and lays them out in rising difficulty
// through each band, then shuffles the colour order and turns round exactly as many pairs as
// the table stores larger box first. No two levels end up the same puzzle except the fixed ones.
BuiltTable BuildTable(const CandidatePools& pools, std::uint64_t seed);

}  // namespace levels::generator
