#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/core/camera.h"

namespace sim {

struct Options {
    platform::Screen screen{1080, 1920};
    std::optional<std::filesystem::path> dataDir;  // none: a new temporary folder, removed at exit
    std::optional<std::uint64_t> seed;
    double dt = 1.0 / 60.0;
    // The local date the game sees, yyyymmdd; its clock starts at noon of that day.
    std::optional<int> date;
    bool touch = false;  // the pointer is a finger on a touch screen, not a mouse
};

// Exit statuses of a run.
inline constexpr int kOk = 0;
inline constexpr int kExpectFailed = 1;
inline constexpr int kBadScript = 2;

// Starts the game headless (every start step, then the first frame) and runs the script.
// `print` output goes to `out`, errors to `err`, both one line each.
int RunScript(std::istream& script, const Options& options, std::ostream& out, std::ostream& err);
class ScriptReader;
int RunScript(ScriptReader& reader, const Options& options, std::ostream& out, std::ostream& err);

// The command line: dotlink-sim [--screen WxH] [--data-dir DIR] [--seed N] [--dt SECONDS] [--touch]
//                        [--date YYYY-MM-DD] [SCRIPT]
// "YYYY-MM-DD" as yyyymmdd, when it names a real day.
std::optional<int> ParseDate(const std::string& text);

int Main(int argc, char** argv);

}  // namespace sim
