/*
 * Answers, by level number, whether a level's row is fixed, whether it must have several covering
 * solutions, and which segment of its band it falls in.
 */
#include "levels/generator/table_rules.h"

#include <algorithm>

namespace levels::generator {

bool IsFixedLevel(int level) {
    return std::any_of(kFixedRows.begin(), kFixedRows.end(),
                       [level](const LevelRecord& row) { return row.level == level; });
}

bool HasSeveralSolutions(int level) {
    return std::find(kSeveralSolutionLevels.begin(), kSeveralSolutionLevels.end(), level) !=
           kSeveralSolutionLevels.end();
}

int SegmentOf(int level) {
    const int offset = (level - 1) % kBandLength;
    // The segments are listed by rising lastOffset, so the first fit is the right one: level 181
    // has offset 30, past the 29 that ends segment 1, and falls in segment 2.
    for (std::size_t i = 0; i < kSegments.size(); ++i) {
        if (offset <= kSegments[i].lastOffset) return static_cast<int>(i);
    }
    return static_cast<int>(kSegments.size()) - 1;
}

}  // namespace levels::generator
