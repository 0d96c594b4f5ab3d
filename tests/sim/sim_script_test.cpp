#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/dotlink-sim/script.h"
#include "apps/dotlink-sim/sim.h"

namespace {

struct SimRun {
    int status;
    std::string out, err;
};

SimRun RunText(const std::string& text, sim::Options options = {}) {
    std::istringstream script(text);
    std::ostringstream out, err;
    int status = sim::RunScript(script, options, out, err);
    return {status, out.str(), err.str()};
}

TEST(SimScript, TokensHonourQuotesAndEscapes) {
    std::vector<std::string> tokens;
    std::string error;
    ASSERT_TRUE(sim::Tokenize(R"(tap "WellPlayed/Play again"  x "a \"b\" \\c")", tokens, error));
    EXPECT_EQ(tokens,
              (std::vector<std::string>{"tap", "WellPlayed/Play again", "x", R"(a "b" \c)"}));
    EXPECT_FALSE(sim::Tokenize(R"(tap "open)", tokens, error));
    EXPECT_FALSE(sim::Tokenize(R"(tap "bad \n escape")", tokens, error));
}

TEST(SimScript, BadLinesStopWithStatusTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\n\n# comment\njump 3\n", "line 4: unknown command 'jump'"},
        {"frames x\n", "line 1: N must be an integer"},
        {"press 10\n", "line 1: usage: press X Y"},
        {"expect visible HomeScene maybe\n", "line 1: expected true or false"},
        {"set pref \"Bad key\" 1\n", "line 1: preference key must be ASCII letters and digits"},
        {"print nothing\n", "line 1: unknown print target 'nothing'"},
        {"expect sounds Boom\n", "line 1: unknown sound 'Boom'"},
        {"tap \"unterminated\n", "line 1: unterminated quoted token"},
        {"frames 2\ntap NoSuchThing\n", "line 2: unknown object 'NoSuchThing'"},
        {"tap Home\n", "line 1: ambiguous name 'Home'"},
        {"open 9 1\n", "line 1: pack 9 has no level 1"},
        {"frames -3\n", "line 1: N is out of range"},
        {"wait -1\n", "line 1: S is out of range"},
        {"open 4294967297 1\n", "line 1: PACK and LEVEL is out of range"},
        {"set pref Foo 4294967297\n", "line 1: V is out of range"},
    };
    for (const Case& c : cases) {
        SimRun run = RunText(c.script);
        EXPECT_EQ(run.status, sim::kBadScript) << c.script;
        EXPECT_NE(run.err.find(std::string("dotlink-sim: ") + c.message), std::string::npos)
            << c.script << " gave: " << run.err;
    }
}

TEST(SimScript, FailedExpectStopsWithStatusOne) {
    SimRun run = RunText("expect visible HomeScene false\nprint level\n");
    EXPECT_EQ(run.status, sim::kExpectFailed);
    EXPECT_EQ(run.err, "dotlink-sim: line 1: expected visible HomeScene false, got true\n");
    EXPECT_EQ(run.out, "");  // the run stopped at the failure
}

TEST(SimScript, FreshStartShowsTheHomeScreen) {
    SimRun run = RunText(
        "expect visible HomeScene true\n"
        "expect visible BoardObject false\n"
        "expect visible Level60 false\n"
        "expect visible TimeTrack false\n"
        "expect label Easy/Level \"0/60\"\n"
        "expect label \"8 * 8 connect/Level\" \"0/90\"\n"
        "expect sprite Sound SoundOn\n"
        "print sounds\n"
        "print sounds\n"
        "print label Extreme/Level\n"
        "print pref Sound\n");
    EXPECT_EQ(run.status, sim::kOk) << run.err;
    EXPECT_EQ(run.out,
              "sounds ButtonClick\n"
              "sounds none\n"
              "label Extreme/Level \"0/60\"\n"
              "pref Sound 0\n");
}

TEST(SimScript, LinesRunInOrderSoAnEarlierQuitOrFailureWins) {
    SimRun quit = RunText("key back\nfrobnicate\n");
    EXPECT_EQ(quit.status, sim::kOk) << quit.err;
    EXPECT_EQ(quit.out, "quit\n");
    SimRun failed = RunText("expect level 5\nfrobnicate\n");
    EXPECT_EQ(failed.status, sim::kExpectFailed) << failed.err;
    SimRun late = RunText("print pref Sound\nfrobnicate\n");
    EXPECT_EQ(late.status, sim::kBadScript);
    EXPECT_EQ(late.out, "pref Sound 0\n");  // the good line ran before the bad one was read
    EXPECT_NE(late.err.find("line 2: unknown command"), std::string::npos) << late.err;
}

TEST(SimScript, PlayersOnlyTouchTheScreen) {
    // The second page of a pack is parked one screen width to the right.
    SimRun run = RunText("tap Easy\ntap NextLevelNo/Button1\n");
    EXPECT_EQ(run.status, sim::kBadScript);
    EXPECT_NE(run.err.find("line 2: 'Button1' is off the screen"), std::string::npos) << run.err;
}

TEST(SimScript, ColourToleranceIsTheSameBothWays) {
    // The "Best" label is drawn in (0.72, 0.76, 0.84).
    SimRun run = RunText(
        "expect colour Best 0.718 0.762 0.842 1\n"
        "expect colour Best 0.722 0.758 0.838 1\n");
    EXPECT_EQ(run.status, sim::kOk) << run.err;
    EXPECT_EQ(RunText("expect colour Best 0.717 0.76 0.84 1\n").status, sim::kExpectFailed);
}

TEST(SimScript, BackKeyQuitsAndTheRestIsNotRun) {
    SimRun run = RunText("key back\nprint level\n");
    // The board's per-frame step quits on the back key wherever the player is.
    EXPECT_EQ(run.status, sim::kOk) << run.err;
    EXPECT_EQ(run.out, "quit\n");
}

TEST(SimScript, SameDataFolderIsARestart) {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("dotlink-restart-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    sim::Options options;
    options.dataDir = dir;
    SimRun first =
        RunText("set pref Sound 1\nset pref P1L3 2\nexpect sounds ButtonClick\n", options);
    ASSERT_EQ(first.status, sim::kOk) << first.err;
    SimRun second = RunText(
        "expect sounds none\n"
        "expect sprite Sound SoundOff\n"
        "expect pref P1L3 2\n"
        "expect label Easy/Level \"1/60\"\n",
        options);
    EXPECT_EQ(second.status, sim::kOk) << second.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
