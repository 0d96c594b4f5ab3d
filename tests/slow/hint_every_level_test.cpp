// Every stored level, opened through its pack and solved from an empty board by hints alone:
// one hint per pair, each completing one more pair, "Well Played !" and mark 2 at the end.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/dotlink-sim/sim.h"
#include "levels/table/level_table.h"
#include "levels/table/packs.h"
#include "modes/LevelController.h"

namespace {

std::string HintEveryLevelScript(int& levelsInScript) {
    LevelController numbering;  // pack arithmetic only, no scene needed
    std::ostringstream script;
    levelsInScript = 0;
    for (int pack = 1; pack <= static_cast<int>(levels::kPacks.size()); ++pack) {
        for (int display = 1; display <= numbering.GetMaxPackLevel(pack); ++display) {
            const int stored = numbering.GetOriginalLevelNo(pack, display);
            if (stored < 1 || stored > levels::kMaxLevel) continue;
            const int pairs = levels::AllLevels()[stored - 1].size;
            script << "open " << pack << " " << display << "\n";
            script << "expect level " << stored << "\n";
            for (int hint = 1; hint <= pairs; ++hint) {
                script << "expect enabled BoardScene/Hint true\n";
                script << "tap BoardScene/Hint\n";
                script << "expect moves " << hint << "\n";
            }
            script << "expect enabled BoardScene/Hint false\n";
            script << "wait 0.6\n";
            script << "expect visible WellPlayed true\n";
            script << "expect label \"Well played\" \"Well Played !\"\n";
            script << "expect pref P" << pack << "L" << display << " 2\n";
            script << "tap WellPlayed/Home\n";
            ++levelsInScript;
        }
    }
    return script.str();
}

TEST(HintEveryLevel, OneHintPerPairSolvesWithTheLesserMark) {
    int count = 0;
    std::istringstream script(HintEveryLevelScript(count));
    ASSERT_EQ(count, levels::kMaxLevel);
    sim::Options options;
    options.seed = 1;
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunScript(script, options, out, err), sim::kOk) << err.str();
}

}  // namespace
