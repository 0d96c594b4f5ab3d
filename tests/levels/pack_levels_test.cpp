/*
 * Checks the packs against the stored levels and the solver's measurements. A pack and a level
 * within it, both counted from 1, go through StoredLevelOf to a stored level number, and the first
 * test shows that this mapping uses each stored level once. The last test takes the same route to
 * the level records, rates each puzzle with the solver and derives the pack's word afresh, so
 * levels, cuts and words that no longer agree fail here.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "levels/solver/solver.h"
#include "levels/table/board_sizes.h"
#include "levels/table/level_table.h"
#include "levels/table/pack_levels.h"
#include "levels/table/packs.h"

namespace levels {
namespace {

constexpr int kPackCount = static_cast<int>(kPacks.size());

TEST(PackLevels, EveryStoredLevelBelongsToOnePackPlace) {
    std::set<int> seen;
    for (int pack = 1; pack <= kPackCount; ++pack)
        for (int level = 1; level <= kPacks[pack - 1].size; ++level) {
            const int stored = StoredLevelOf(pack, level);
            ASSERT_GE(stored, 1) << pack << "/" << level;
            ASSERT_LE(stored, kMaxLevel) << pack << "/" << level;
            EXPECT_TRUE(seen.insert(stored).second)
                << pack << "/" << level << " repeats " << stored;
        }
    // Numbers within 1..kMaxLevel and without repeats can reach this count only when no stored
    // level is left out.
    EXPECT_EQ(static_cast<int>(seen.size()), kMaxLevel);
    EXPECT_EQ(StoredLevelOf(0, 1), -1);
    EXPECT_EQ(StoredLevelOf(kPackCount + 1, 1), -1);
}

TEST(PackLevels, AboutNamesTheSizesAndTheWord) {
    const struct {
        int pack;
        const char* about;
    } kCases[] = {
        {1, "5\u00d75\u20138\u00d78 \u00b7 Easy"},
        {2, "5\u00d75\u20138\u00d78 \u00b7 Hard"},
        {3, "5\u00d75 \u00b7 Easy"},
        {6, "8\u00d78 \u00b7 Medium"},
        {0, ""},
        {kPackCount + 1, ""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(AboutPack(c.pack), c.about) << "pack " << c.pack;
}

// The words of kPackDifficulty, measured: each level falls in the band its size's cuts put its
// difficulty figure in, and a pack's word is the band holding most of its levels, or "Mixed"
// when none holds two in three.
TEST(PackLevels, DifficultyWordsMatchTheLevels) {
    constexpr std::array<const char*, 3> kBands = {"Easy", "Medium", "Hard"};
    const auto all = AllLevels();
    for (int pack = 1; pack <= kPackCount; ++pack) {
        std::array<int, 3> counts{};
        const int levels = kPacks[pack - 1].size;
        for (int level = 1; level <= levels; ++level) {
            const LevelRecord& record =
                all[static_cast<std::size_t>(StoredLevelOf(pack, level) - 1)];
            solver::Puzzle puzzle{record.size,
                                  {record.pairs.begin(), record.pairs.begin() + record.size}};
            const double figure = solver::Difficulty(puzzle);
            const DifficultyCuts cuts = FindBoardSize(record.size)->packCuts;
            // A figure equal to easyTop counts as Medium, and one equal to hardLow as Hard.
            ++counts[figure < cuts.easyTop ? 0 : figure < cuts.hardLow ? 1 : 2];
        }
        int most = 0;
        for (int band = 1; band < 3; ++band)
            if (counts[band] > counts[most]) most = band;
        // Two thirds in whole numbers: 100 of 150 levels give 300 >= 300 and earn the word, while
        // 99 give 297 and make the pack Mixed. A tie keeps the earlier band, but neither side of a
        // tie can reach two thirds.
        const std::string word = counts[most] * 3 >= levels * 2 ? kBands[most] : "Mixed";
        EXPECT_EQ(kPackDifficulty[static_cast<std::size_t>(pack - 1)], word)
            << kPacks[pack - 1].name << ": " << counts[0] << " easy, " << counts[1] << " medium, "
            << counts[2] << " hard";
    }
}

}  // namespace
}  // namespace levels
