// `open` goes the player's way from whatever screen is in view, and the player hears it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/dotlink-sim/sim.h"

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// The fixed seed makes runs repeatable. The status is returned unchecked, so a caller asserts it
// before relying on the output.
Outcome RunScript(const std::string& text, platform::Screen screen = {1080, 1920}) {
    std::istringstream in(text);
    std::ostringstream out, err;
    sim::Options options;
    options.screen = screen;
    options.seed = 1;
    int status = sim::RunScript(in, options, out, err);
    return {status, out.str(), err.str()};
}

TEST(SimOpen, FromEveryScreenByItsHomeButtonThePackTileAndThePageButtons) {
    struct Case {
        const char* before;  // how the screen in view was reached
        const char* heardBeforeTheTile;
    };
    const Case cases[] = {
        {"", ""},
        {"tap \"HomeScene/Time Track\"\n", "ButtonClick "},
        {"tap HomeScene/Extreme\ntap NextButtonHome60\nwait 2\n", "ButtonClick "},
        {"open 1 1\n", "ButtonClick "},
    };
    // Printing the sounds also empties the record. The first print drops the sounds of starting
    // up, the second those of reaching the screen, so the third holds what `open` itself caused.
    // On the home screen no home button is needed, hence the empty string in the first case.
    for (const Case& c : cases) {
        Outcome run = RunScript(std::string("print sounds\n") + c.before +
                                "print sounds\n"
                                "open 5 61\n"
                                "print sounds\n"
                                "print level\n"
                                "print pref DisplayLevelNo\n");
        // Three "sounds" lines are printed and the last one matters; the level and pref lines
        // after it do not contain that word, so searching from the end finds it.
        ASSERT_EQ(run.status, sim::kOk) << c.before << run.err;
        // The home click (if any), the tile, two page turns, the level button.
        std::string tail = run.out.substr(run.out.rfind("sounds "));
        EXPECT_EQ(tail,
                  "sounds " + std::string(c.heardBeforeTheTile) + "ButtonClick " +
                      "ShortClick ShortClick ButtonClick\nlevel 391\npref DisplayLevelNo 61\n")
            << c.before;
    }
}

// The five drags cover 5 + 5 + 8 + 4 + 3 = 25 boxes, the whole 5 x 5 board, which solves the
// level. The wait gives the dialog time to appear. On level 2 a single drag must give one move, so
// nothing may be carried over from the solved board.
TEST(SimOpen, FromASolvedLevelItLeavesByTheDialogAndTheNewBoardTakesStrokes) {
    Outcome run = RunScript(
        "open 1 1\n"
        "drag 1 6 7 12 17\ndrag 2 3 4 5 10\ndrag 8 13 18 23 22 21 16 11\n"
        "drag 9 14 15 20\ndrag 19 24 25\nwait 0.6\n"
        "expect visible WellPlayed true\n"
        "open 1 2\n"
        "expect visible WellPlayed false\n"
        "expect level 2\n"
        "drag 3 2 1 6\n"
        "expect moves 1\n"
        "expect label Easy/Level \"1/60\"\n");
    EXPECT_EQ(run.status, sim::kOk) << run.err;
}

}  // namespace
