/*
 * Measures a whole level table and checks it against the constants in table_rules.h. MeasureTable
 * solves each record and gathers counts, duplicates and segment medians in a TableFigures, which
 * FindRuleBreaks and FormatReport then only read. FindRuleBreaks also compares the records with
 * the fixed rows, so both its arguments must come from the same table. Records are expected in
 * level order from level 1, because a level is looked up at index level - 1.
 */
#include "levels/generator/table_figures.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "levels/generator/puzzle_maker.h"
#include "levels/generator/table_rules.h"
#include "levels/solver/solver.h"

namespace levels::generator {

namespace {

// Only the first `size` entries of the array count: a board of side n has n pairs, so a 5 x 5
// level yields five.
std::vector<Pair> PairsOf(const LevelRecord& record) {
    return {record.pairs.begin(), record.pairs.begin() + record.size};
}

// The same puzzle whatever the colour order and the sense of each pair.
std::vector<std::pair<int, int>> PuzzleKey(const LevelRecord& record) {
    std::vector<std::pair<int, int>> key;
    for (const Pair& pair : PairsOf(record)) {
        key.emplace_back(std::min(pair.first, pair.second), std::max(pair.first, pair.second));
    }
    // Sorting drops the colour order: levels 48 and 126 list the same five pairs in opposite
    // order, and both give (2,17), (3,13), (7,14), (16,22), (23,25).
    std::sort(key.begin(), key.end());
    return key;
}

std::string Levels(const std::vector<int>& levels) {
    std::string text;
    for (int level : levels)
        text += (text.empty() ? "" : ", ") + std::to_string(level);
    return text.empty() ? "none" : text;
}

std::string LevelPairs(const std::vector<std::pair<int, int>>& pairs) {
    std::string text;
    for (const auto& [a, b] : pairs) {
        text += (text.empty() ? "" : ", ") + std::to_string(a) + " = " + std::to_string(b);
    }
    return text.empty() ? "none" : text;
}

}  // namespace

// Takes the values by copy because it sorts them. An even count gives the mean of the middle two,
// so 1, 2, 4, 9 gives 3; no values give 0, which is what a segment without levels gets.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

TableFigures MeasureTable(std::span<const LevelRecord> records) {
    TableFigures figures;
    std::map<std::vector<std::pair<int, int>>, int> firstWithKey;
    PerBand<std::array<std::vector<double>, kSegments.size()>> bySegment;
    for (const LevelRecord& record : records) {
        const solver::Puzzle puzzle{record.size, PairsOf(record)};
        // Counting up to 3 is enough, as the rules ask only whether a level has none, one or
        // several; a 3 can stand for more.
        const std::int64_t solutions = solver::CountCoveringSolutions(puzzle, 3);
        const double difficulty = solver::Difficulty(puzzle);
        figures.solutions.push_back(solutions);
        figures.difficulty.push_back(difficulty);
        if (solutions == 0) figures.unsolvableLevels.push_back(record.level);
        if (solutions > 1) figures.severalSolutionLevels.push_back(record.level);

        const int neighbours = CountNeighbourPairs(record.size, puzzle.pairs);
        figures.neighbourPairs += neighbours;
        if (neighbours > 0) ++figures.levelsWithNeighbourPairs;
        for (const Pair& pair : puzzle.pairs) {
            ++figures.totalPairs;
            if (pair.first > pair.second) ++figures.largerFirstPairs;
        }

        // emplace leaves an existing entry alone, so a third copy of a puzzle is also reported
        // against the first level that had it, not the second.
        const auto [known, isNew] = firstWithKey.emplace(PuzzleKey(record), record.level);
        if (!isNew) {
            const LevelRecord& earlier = records[static_cast<std::size_t>(known->second - 1)];
            // The keys already match, so this only picks the list: 200 and 218 agree pair by pair,
            // while 48 and 126 differ in order.
            const bool identical = PairsOf(earlier) == puzzle.pairs;
            (identical ? figures.identicalLevels : figures.reorderedLevels)
                .emplace_back(known->second, record.level);
        }
        // The band and the segment both by the level number, as the packs take them.
        const int band = (record.level - 1) / kBandLength;
        // The test on the level itself is needed because division rounds towards zero: level 0
        // would give -1 / 150 = 0 and land in the first band. Level 150 gives band 0, level 151
        // band 1.
        if (record.level >= 1 && band < kStoredBands) {
            bySegment[static_cast<std::size_t>(band)]
                     [static_cast<std::size_t>(SegmentOf(record.level))]
                         .push_back(difficulty);
        }
    }
    for (std::size_t band = 0; band < kStoredBands; ++band) {
        for (std::size_t segment = 0; segment < kSegments.size(); ++segment) {
            figures.segmentMedians[band][segment] = Median(bySegment[band][segment]);
        }
    }
    return figures;
}

std::vector<std::string> FindRuleBreaks(std::span<const LevelRecord> records,
                                        const TableFigures& figures) {
    std::vector<std::string> breaks;
    const auto expect = [&breaks](bool holds, const std::string& what) {
        if (!holds) breaks.push_back(what);
    };
    for (const LevelRecord& row : kFixedRows) {
        // Checked before the index is used: in a table of 450 records, level 600 is reported as
        // differing and nothing is read past the end.
        const bool present = row.level <= static_cast<int>(records.size());
        expect(present && records[static_cast<std::size_t>(row.level - 1)] == row,
               "level " + std::to_string(row.level) + " differs from its fixed row");
    }
    if (records.size() >= static_cast<std::size_t>(kOneStepLevel)) {
        const auto pairs = PairsOf(records[kOneStepLevel - 1]);
        expect(std::find(pairs.begin(), pairs.end(), kOneStepPair) != pairs.end(),
               "level 3 lacks the pair 24-25");
    }
    expect(figures.unsolvableLevels.empty(),
           "levels without a covering solution: " + Levels(figures.unsolvableLevels));
    const std::vector<int> wanted(kSeveralSolutionLevels.begin(), kSeveralSolutionLevels.end());
    // The lists must match in order too, which works because the levels were gathered in record
    // order and the wanted ones are written ascending.
    expect(figures.severalSolutionLevels == wanted,
           "levels with several covering solutions: " + Levels(figures.severalSolutionLevels) +
               "; expected " + Levels(wanted));
    expect(figures.neighbourPairs == kNeighbourPairs,
           "pairs on neighbouring cells: " + std::to_string(figures.neighbourPairs) +
               ", expected " + std::to_string(kNeighbourPairs));
    expect(figures.levelsWithNeighbourPairs == kLevelsWithNeighbourPairs,
           "levels with neighbouring pairs: " + std::to_string(figures.levelsWithNeighbourPairs) +
               ", expected " + std::to_string(kLevelsWithNeighbourPairs));
    expect(figures.largerFirstPairs == kLargerFirstPairs,
           "pairs with the larger box first: " + std::to_string(figures.largerFirstPairs) +
               ", expected " + std::to_string(kLargerFirstPairs));
    // One entry is the whole expected list, so a further duplicate breaks the rule just as a
    // missing one does.
    expect(figures.identicalLevels == std::vector<std::pair<int, int>>{kIdenticalLevels},
           "identical levels: " + LevelPairs(figures.identicalLevels) + ", expected 200 = 218");
    expect(figures.reorderedLevels == std::vector<std::pair<int, int>>{kReorderedLevels},
           "levels with the same pairs in another order: " + LevelPairs(figures.reorderedLevels) +
               ", expected 48 = 126");
    for (std::size_t band = 0; band < kStoredBands; ++band) {
        const auto& medians = figures.segmentMedians[band];
        // is_sorted lets equal neighbours pass and adjacent_find catches them, so the medians must
        // rise strictly: 1, 2, 2, 3, 4 fails.
        const bool rising = std::is_sorted(medians.begin(), medians.end()) &&
                            std::adjacent_find(medians.begin(), medians.end()) == medians.end();
        const std::string size = std::to_string(StoredBandSize(static_cast<int>(band)));
        expect(rising, "difficulty medians of the " + size + " x " + size +
                           " band do not rise from Easy to Extreme");
    }
    return breaks;
}

std::string FormatReport(const TableFigures& figures) {
    std::string report;
    char line[256];
    // Appends one formatted piece, cut at 255 characters by the buffer. The values go through C
    // varargs, so each must match its format: %zu for sizes, c_str() for strings, whose
    // temporaries live until the call returns.
    const auto add = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        report += line;
    };
    const int levels = static_cast<int>(figures.solutions.size());
    const int unique = static_cast<int>(
        std::count(figures.solutions.begin(), figures.solutions.end(), std::int64_t{1}));
    add("levels: %d\n", levels);
    add("levels with exactly one covering solution: %d\n", unique);
    add("levels with several covering solutions: %zu (%s)\n", figures.severalSolutionLevels.size(),
        Levels(figures.severalSolutionLevels).c_str());
    add("levels without a covering solution: %zu\n", figures.unsolvableLevels.size());
    add("pairs on neighbouring cells: %d, in %d levels\n", figures.neighbourPairs,
        figures.levelsWithNeighbourPairs);
    add("pairs with the larger box first: %d of %d\n", figures.largerFirstPairs,
        figures.totalPairs);
    add("identical levels: %s\n", LevelPairs(figures.identicalLevels).c_str());
    add("same pairs in another order: %s\n", LevelPairs(figures.reorderedLevels).c_str());
    // The band heading takes eight places, as a row label does: one digit, three for the x and its
    // spaces, four for the padded size. Names and medians both take sixteen.
    add("\ndifficulty medians per segment\n%-8s", "band");
    for (const Segment& segment : kSegments)
        add("%16s", std::string(segment.name).c_str());
    report += "\n";
    for (std::size_t band = 0; band < kStoredBands; ++band) {
        const int size = StoredBandSize(static_cast<int>(band));
        add("%d x %-4d", size, size);
        for (double median : figures.segmentMedians[band])
            add("%16.2f", median);
        report += "\n";
    }
    return report;
}

}  // namespace levels::generator
