#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "levels/generator/table_rules.h"
#include "levels/table/level_table.h"

namespace levels::generator {

// What the rules of the table are checked against, measured over a whole table.
struct TableFigures {
    std::vector<std::int64_t> solutions;  // per level (index level - 1), counted up to 3
    std::vector<double> difficulty;       // per level
    std::vector<int> severalSolutionLevels;
    std::vector<int> unsolvableLevels;
    int neighbourPairs = 0;
    int levelsWithNeighbourPairs = 0;
    int largerFirstPairs = 0;
    int totalPairs = 0;
    std::vector<std::pair<int, int>> identicalLevels;  // same pairs in the same order
    std::vector<std::pair<int, int>> reorderedLevels;  // same pairs in another order or sense
    // Median difficulty per stored band and segment (Easy ... Extreme).
    PerBand<std::array<double, kSegments.size()>> segmentMedians{};
};

TableFigures MeasureTable(std::span<const LevelRecord> records);

// Every broken rule, one line each; empty when the table keeps them all.
std::vector<std::string> FindRuleBreaks(std::span<const LevelRecord> records,
                                        const TableFigures& figures);

// The figures and the difficulty medians, as levelgen --report prints them.
std::string FormatReport(const TableFigures& figures);

double Median(std::vector<double> values);

}  // namespace levels::generator
