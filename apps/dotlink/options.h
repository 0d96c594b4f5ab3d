#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/window_placement.h"

namespace dotlink {

struct Options {
    std::filesystem::path dataDir;  // empty: the user's data folder
    // The window's size in window units; none: where it was last time, or fitted to the display.
    std::optional<platform::sdl::WindowSize> window;
    bool help = false;
};

// Parses the command line; on a bad argument returns nothing and sets `error` to one line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

// $XDG_DATA_HOME/dotlink, else $HOME/.local/share/dotlink; empty when neither is set.
std::filesystem::path DefaultDataDir();

extern const char* const kUsage;

}  // namespace dotlink
