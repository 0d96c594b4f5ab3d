/*
 * Tests the rule for a clean cover on hand-drawn 4 x 4 boards, then uses that same rule to judge
 * thousands of random changes. The second test therefore leans on the first: its verdicts mean
 * something only while IsClean tells the drawn cases apart.
 */
#include "levels/generator/clean_cover.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace levels::generator {
namespace {

// Boxes of a 4 x 4 board:  1  2  3  4 /  5  6  7  8 /  9 10 11 12 / 13 14 15 16.
TEST(CleanCover, PathsBesideThemselvesOrShortAreNotClean) {
    struct Case {
        const char* what;
        PathCover cover;
        bool clean;
    };
    // Touching counts between cells that are not consecutive on one path: in the U 1, 2, 6, 5 the
    // ends 1 and 5 are neighbours. The zigzag itself touches nowhere, and its cover fails through
    // the one-cell path 7.
    const Case kCases[] = {
        {"the rows", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}, true},
        {"a bend", {{1, 2, 3, 4, 8}, {5, 6, 7, 11, 12}, {9, 10, 14, 13}, {15, 16}}, false},
        {"a U whose ends touch",
         {{1, 2, 6, 5}, {3, 4, 8, 7}, {9, 10, 11, 12}, {13, 14, 15, 16}},
         false},
        {"a snake beside itself",
         {{1, 2, 3, 4, 8, 7, 6, 5}, {9, 10, 11, 12}, {13, 14, 15, 16}},
         false},
        {"a zigzag", {{1, 5, 6, 10, 11, 15, 16}, {2, 3, 4, 8, 12}, {7}, {9, 13, 14}}, false},
        {"an L and its partners",
         {{1, 5, 9, 13, 14}, {2, 6, 10}, {3, 7, 11, 15, 16}, {4, 8, 12}},
         true},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(IsClean(4, c.cover), c.clean) << c.what;
}

// Many random changes keep a cover of every cell, its number of paths, and clean: from the
// plain rows to every row cut in two.
TEST(CleanCover, ChangesKeepTheCoverClean) {
    for (const auto& [size, paths] : {std::pair{6, 6}, {6, 9}, {9, 12}, {12, 21}, {12, 24}}) {
        SCOPED_TRACE(std::to_string(size) + " x " + std::to_string(paths));
        PathCover cover = RowCover(size, paths);
        ASSERT_TRUE(IsClean(size, cover));
        Random random(static_cast<std::uint64_t>(size * 100 + paths));
        int changed = 0;
        // Nothing is restored from this here, so the changes pile up on one cover.
        CoverUndo undo;
        for (int change = 0; change < 3000; ++change)
            changed += MutateCleanCover(size, cover, random, undo) ? 1 : 0;
        // Without this, a mutation that always refused would pass every check below.
        EXPECT_GT(changed, 100);
        EXPECT_EQ(static_cast<int>(cover.size()), paths);
        EXPECT_TRUE(IsClean(size, cover));
        // As many distinct numbers as there are cells, with least 1 and greatest size * size,
        // leave no room for a gap.
        std::set<int> boxes;
        for (const auto& path : cover)
            boxes.insert(path.begin(), path.end());
        EXPECT_EQ(static_cast<int>(boxes.size()), size * size);
        EXPECT_EQ(*boxes.begin(), 1);
        EXPECT_EQ(*boxes.rbegin(), size * size);
    }
}

}  // namespace
}  // namespace levels::generator
