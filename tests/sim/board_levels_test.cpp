// Every stored level, opened through its pack and solved by dragging each pair along the
// solver's path: the best count each time, on a tall and on a wider phone screen.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/dotlink-sim/sim.h"
#include "levels/solver/solver.h"
#include "levels/table/level_table.h"
#include "modes/LevelController.h"

namespace {

constexpr int kPacks = 8;

// One script for all levels: each pack's levels in order, each solved in one drag per pair. The
// drag releases on the pair's second dot, which completes the colour without entering the dot.
// A pair whose dots are neighbours has no box in between, and a stroke of its first dot alone,
// completed by a release, keeps no segment and soon stops counting; so that drag moves onto
// the second dot before the release, as a finger does.
std::string SolveEveryLevelScript(int& levelsInScript) {
    LevelController numbering;  // pack arithmetic only, no scene needed
    std::ostringstream script;
    std::vector<bool> seen(levels::kMaxLevel + 1, false);
    levelsInScript = 0;
    for (int pack = 1; pack <= kPacks; ++pack) {
        for (int display = 1; display <= numbering.GetMaxPackLevel(pack); ++display) {
            int stored = numbering.GetOriginalLevelNo(pack, display);
            EXPECT_TRUE(stored >= 1 && stored <= levels::kMaxLevel && !seen[stored])
                << "pack " << pack << " level " << display << " gives " << stored;
            if (stored < 1 || stored > levels::kMaxLevel) continue;
            seen[stored] = true;
            const levels::LevelRecord& record = levels::AllLevels()[stored - 1];
            levels::solver::Puzzle puzzle{
                record.size, {record.pairs.begin(), record.pairs.begin() + record.size}};
            auto solution = levels::solver::FindSolution(puzzle);
            EXPECT_TRUE(solution) << "level " << stored;
            if (!solution) continue;
            script << "open " << pack << " " << display << "\n";
            script << "expect level " << stored << "\n";
            for (const auto& path : *solution) {
                script << "drag";
                for (int box : path)
                    script << " " << box;
                if (path.size() == 2) script << " " << path.back();
                script << "\n";
            }
            script << "wait 0.6\n";
            script << "expect visible WellPlayed true\n";
            script << "expect label \"Well played\" \"Excellent !\"\n";
            script << "expect pref P" << pack << "L" << display << " 1\n";
            ++levelsInScript;
        }
    }
    return script.str();
}

class SolveEveryLevel : public ::testing::TestWithParam<platform::Screen> {};

TEST_P(SolveEveryLevel, WithTheBestCount) {
    int count = 0;
    std::istringstream script(SolveEveryLevelScript(count));
    ASSERT_EQ(count, levels::kMaxLevel);
    sim::Options options;
    options.screen = GetParam();
    options.seed = 1;
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunScript(script, options, out, err), sim::kOk) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, SolveEveryLevel,
                         ::testing::Values(platform::Screen{1080, 1920},
                                           platform::Screen{1440, 3120}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
