// Timed runs played through the headless game as a player would: the page's choices survive a
// restart, and runs on every size and several seeds are solved level by level until time is up.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "apps/dotlink-sim/sim.h"
#include "levels/solver/solver.h"
#include "levels/table/level_table.h"

namespace {

namespace fs = std::filesystem;

const char* const kSizeButtons[] = {"CB55", "CB66", "CB77", "CB88"};

// Runs `script` and returns what it printed; an expect that fails stops the test.
std::string RunGame(const std::string& script, sim::Options options) {
    std::istringstream in(script);
    std::ostringstream out, err;
    int status = sim::RunScript(in, options, out, err);
    EXPECT_EQ(status, sim::kOk) << err.str();
    return status == sim::kOk ? out.str() : "";
}

TEST(TimeTrackRestart, ChoicesAreRemembered) {
    fs::path dir =
        fs::temp_directory_path() / ("dotlink_timetrack_" + std::to_string(std::random_device{}()));
    sim::Options options;
    options.dataDir = dir;
    RunGame("tap \"HomeScene/Time Track\"\ntap CB77\ntap twom\n", options);
    RunGame(
        "tap \"HomeScene/Time Track\"\n"
        "expect colour CB77 1 1 1 1\nexpect colour CB77/Caption 0 0 0 1\n"
        "expect colour CB66 0.196 0.196 0.196 1\n"
        "expect colour twom 1 1 1 1\nexpect colour onem 0.196 0.196 0.196 1\n"
        "expect pref TTB 3\nexpect pref TTT 3\n",
        options);
    fs::remove_all(dir);
}

// A script that grows one solve at a time: the level now on the board is known only by running
// what comes before it.
class PlayedRun {
public:
    PlayedRun(int board, std::uint64_t seed) : board_(board) {
        options_.seed = seed;
        script_ << "tap \"HomeScene/Time Track\"\ntap " << kSizeButtons[board - 1]
                << "\ntap thirtyS\ntap TimeTrack/Start\n";
    }
    void Add(const std::string& lines) { script_ << lines << "\n"; }

    // Solves the level on the board by one drag per pair along the solver's paths.
    void SolveCurrent() {
        std::string printed = RunGame(script_.str() + "print level\n", options_);
        std::size_t at = printed.rfind("level ");
        ASSERT_NE(at, std::string::npos);
        int level = std::stoi(printed.substr(at + 6));
        ASSERT_GE(level, (board_ - 1) * 150 + 1);
        ASSERT_LE(level, board_ * 150);
        const levels::LevelRecord& record = levels::AllLevels()[level - 1];
        levels::solver::Puzzle puzzle{record.size,
                                      {record.pairs.begin(), record.pairs.begin() + record.size}};
        auto solution = levels::solver::FindSolution(puzzle);
        ASSERT_TRUE(solution) << "level " << level;
        for (const auto& path : *solution) {
            script_ << "drag";
            for (int box : path)
                script_ << " " << box;
            if (path.size() == 2) script_ << " " << path.back();
            script_ << "\n";
        }
    }
    void Finish() { RunGame(script_.str(), options_); }

private:
    int board_;
    sim::Options options_;
    std::ostringstream script_;
};

// Three runs per case: one solve (singular text, first best), three solves with the list's wrap
// in between (plural, best raised), none (best kept).
TEST(TimeTrackRuns, SolvesWrapAndTimeUpOnEverySize) {
    for (int board = 1; board <= 4; ++board) {
        for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE("board " + std::to_string(board) + " seed " + std::to_string(seed));
            const std::string best = "BestTT" + std::to_string(board + 4) + "30";
            PlayedRun run(board, seed);
            run.Add("expect label Best \"Best: 0\"");
            run.SolveCurrent();
            run.Add(
                "expect label Move \"Solved: 1\"\nexpect pref TTS 1\nexpect pref TTI 1\n"
                "expect moves 0\nwait 0.6\nexpect visible WellPlayed false");
            run.Add(
                "wait 30\nexpect label \"Well played\" \"Times up !\"\n"
                "expect label Moves \"You have competed 1 puzzle.\"\nexpect pref " +
                best + " 1");

            run.Add(
                "tap \"WellPlayed/Play again\"\nexpect label Best \"Best: 1\"\n"
                "expect label Move \"Solved: 0\"\nexpect pref TTI 1");
            run.SolveCurrent();
            run.Add("expect pref TTI 2\nset pref TTI 19");
            run.SolveCurrent();
            run.Add("expect pref TTI 0\nexpect label Move \"Solved: 2\"");
            run.SolveCurrent();  // entry 0 of the list, still in the band
            run.Add("expect pref TTI 1\nexpect label Move \"Solved: 3\"");
            run.Add("wait 30\nexpect label Moves \"You have competed 3 puzzles.\"\nexpect pref " +
                    best + " 3");

            run.Add(
                "tap \"WellPlayed/Play again\"\nexpect label Best \"Best: 3\"\nwait 30\n"
                "expect label Moves \"You have competed 0 puzzles.\"\nexpect pref " +
                best + " 3");
            run.Finish();
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
