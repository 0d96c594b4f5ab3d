#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "platform/core/camera.h"

namespace sim {

struct Options {
    platform::Screen screen{1080, 1920};
    std::optional<std::filesystem::path> dataDir;  // none: a new temporary folder, removed at exit
    std::optional<std::uint64_t> seed;
    double dt = 1.0 / 60.0;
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

// The command line: dotlink-sim [--screen WxH] [--data-dir DIR] [--seed N] [--dt SECONDS] [SCRIPT]
int Main(int argc, char** argv);

}  // namespace sim
