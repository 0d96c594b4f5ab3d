#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "apps/cli/command_line.h"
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

// What the command line asks for: a run with these options, or the help or the version.
struct CommandLine {
    Options options;
    bool help = false;
    bool version = false;
};

// Every option dotlink-sim takes: its parser, --help and the manual-page test read this table.
std::span<const cli::Option<CommandLine>> CommandLineOptions();

// "YYYY-MM-DD" as yyyymmdd, when it names a real day.
std::optional<int> ParseDate(const std::string& text);

}  // namespace sim
