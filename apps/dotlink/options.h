#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "apps/cli/command_line.h"
#include "platform/sdl/window_placement.h"

namespace dotlink {

struct Options {
    std::filesystem::path dataDir;  // empty: the user's data folder
    // The window's size in window units; none: where it was last time, or fitted to the display.
    std::optional<platform::sdl::WindowSize> window;
    bool help = false;
    bool version = false;
};

// Every option the game takes: its parser, --help and the manual-page test read this table.
std::span<const cli::Option<Options>> CommandLineOptions();

// Parses the command line; on bad usage returns nothing and sets `error` to one line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

// $XDG_DATA_HOME/dotlink, else $HOME/.local/share/dotlink; empty when neither is set.
std::filesystem::path DefaultDataDir();

// The text --help prints.
std::string Usage();

}  // namespace dotlink
