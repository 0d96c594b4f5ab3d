#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dotlink {

struct Options {
    std::filesystem::path dataDir;  // empty: the user's data folder
    int width = 540;                // the window, in window units
    int height = 960;
    bool help = false;
};

// Parses the command line; on a bad argument returns nothing and sets `error` to one line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

// $XDG_DATA_HOME/dotlink, else $HOME/.local/share/dotlink; empty when neither is set.
std::filesystem::path DefaultDataDir();

extern const char* const kUsage;

}  // namespace dotlink
