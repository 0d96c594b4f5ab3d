// Runs the board's scenario scripts and compares what their prints give with the "#>" lines
// written under them. CTest runs the same scripts for their expects alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/dotlink-sim/sim.h"

namespace {

namespace fs = std::filesystem;

// The compiler's path for this source ends in tests/sim, so going up twice gives tests, and the
// scripts are looked for in tests/scenarios. The source tree must therefore still be there when
// the test runs.
fs::path ScenarioFolder() {
    return fs::path(__FILE__).parent_path().parent_path() / "scenarios";
}

std::vector<fs::path> BoardScenarios() {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(ScenarioFolder())) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("board_") && name.ends_with(".sim")) scripts.push_back(entry.path());
    }
    // A directory iterator gives entries in no promised order; sorting keeps the order of runs and
    // failures the same everywhere.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// "#> TEXT" lines in order; a TEXT ending in "*" matches any line that starts with the rest.
std::vector<std::string> ExpectedOutput(const fs::path& script) {
    std::ifstream in(script);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("#> ")) lines.push_back(line.substr(3));
    return lines;
}

bool Matches(const std::string& expected, const std::string& actual) {
    // "path 5*" accepts "path 5 unfinished 29", because the text before the star is a prefix of
    // it. A lone "*" accepts any line, even an empty one. A star elsewhere in the text is an
    // ordinary character.
    if (expected.ends_with("*")) return actual.starts_with(expected.substr(0, expected.size() - 1));
    return expected == actual;
}

TEST(BoardScenarios, PrintsMatchTheirExpectedLines) {
    std::vector<fs::path> scripts = BoardScenarios();
    // With no scripts the loop below would check nothing and the test would pass.
    ASSERT_FALSE(scripts.empty()) << "no board scenarios in " << ScenarioFolder();
    for (const fs::path& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        std::ifstream in(script);
        std::ostringstream out, err;
        sim::Options options;
        options.seed = 1;
        ASSERT_EQ(sim::RunScript(in, options, out, err), sim::kOk) << err.str();

        std::vector<std::string> expected = ExpectedOutput(script);
        std::vector<std::string> actual;
        std::istringstream printed(out.str());
        for (std::string line; std::getline(printed, line);)
            actual.push_back(line);
        // The loop below indexes both lists by the expected count, so a difference in length has
        // to end the test here.
        ASSERT_EQ(actual.size(), expected.size()) << out.str();
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(Matches(expected[i], actual[i]))
                << "output line " << i + 1 << ": expected \"" << expected[i] << "\", got \""
                << actual[i] << "\"";
    }
}

}  // namespace
