/*
 * Reads the desktop game's command line and picks the folder its data goes to by default.
 * ParseOptions runs the arguments through the option table, whose handlers fill an Options, and
 * then refuses leftover operands. Usage prints from the same table, so an option added there is
 * both parsed and described. DefaultDataDir is separate: the caller asks for it when the parsed
 * dataDir is empty.
 */
#include "apps/dotlink/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace dotlink {

namespace {

// Returns false unless both sides of the first 'x' are whole numbers in range. `size` may be
// partly written by then: "540x50" sets the width to 540 and fails on the height, so callers must
// drop it on failure.
bool ParseSize(std::string_view text, platform::sdl::WindowSize& size) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view part, int& value) {
        // from_chars stops at the first character it cannot use, so `end` must reach the end of
        // the part: "960px" reads 960 but is refused. An empty part, as in "540x", fails through
        // `ec`.
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc{} && end == part.data() + part.size() && value >= 90 &&
               value <= 16384;
    };
    return number(text.substr(0, x), size.width) && number(text.substr(x + 1), size.height);
}

const cli::Option<Options> kOptions[] = {
    {{"data-dir", 0, "DIR",
      "keep preferences and screenshots in DIR (created when missing)\n"
      "instead of $XDG_DATA_HOME/dotlink or ~/.local/share/dotlink"},
     [](Options& options, const std::string& value) -> std::string {
         // An empty dataDir means "not given" to main, which would then quietly use the default
         // folder.
         if (value.empty()) return "--data-dir needs a folder";
         options.dataDir = value;
         return {};
     }},
    {{"window", 0, "WxH",
      "the window's size in window units, centred on the main display;\n"
      "without it the window opens where it was last time, or at 540x960\n"
      "made to fit 90 % of the display's height. The game keeps a portrait\n"
      "9:16 screen, letterboxed, at any window size"},
     [](Options& options, const std::string& value) -> std::string {
         // Parsed into a local, so a refused value never reaches options.window.
         platform::sdl::WindowSize size;
         if (!ParseSize(value, size))
             return "--window needs WxH, each from 90 to 16384 (e.g. 540x960), got '" + value + "'";
         options.window = size;
         return {};
     }},
    {{"help", 'h', nullptr, "this text, then exit"},
     [](Options& options, const std::string&) -> std::string {
         options.help = true;
         return {};
     }},
    {{"version", 'V', nullptr, "the version, then exit"},
     [](Options& options, const std::string&) -> std::string {
         options.version = true;
         return {};
     }},
};

}  // namespace

std::span<const cli::Option<Options>> CommandLineOptions() {
    return kOptions;
}

std::string Usage() {
    return cli::Synopsis("dotlink", cli::Specs(CommandLineOptions()), "") +
           "\n"
           "Connect each pair of dots of the same colour with a path: drag from a dot to its "
           "twin.\n"
           "A path crossing another cuts that one back. Fill every pair to solve the level.\n"
           "Levels come in packs; Time Track plays against the clock, Endless makes new levels\n"
           "of the size and difficulty chosen, and Daily offers four levels a day.\n"
           "\n" +
           cli::Describe(cli::Specs(CommandLineOptions())) +
           "\n"
           "Mouse or first finger: the pointer. Escape (or a phone's back key): quit.\n"
           "Ctrl+Z undo, R restart, H hint. The arrow keys move a cursor over the board; Space or\n"
           "Enter picks up the dot under it and puts the stroke down. Tab and Shift+Tab move\n"
           "between the buttons, Enter presses the one focused.\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    std::vector<std::string> operands;
    if (!cli::ParseInto(CommandLineOptions(), argc, argv, options, operands, error)) {
        error += " (see dotlink --help)";
        return std::nullopt;
    }
    // The game takes no operands, so a stray word is an error; only the first one is named.
    if (!operands.empty()) {
        error = "unexpected argument '" + operands.front() + "' (see dotlink --help)";
        return std::nullopt;
    }
    return options;
}

// Only works out the path and creates nothing. An unset, empty or relative XDG_DATA_HOME falls
// through to HOME.
std::filesystem::path DefaultDataDir() {
    // A relative XDG_DATA_HOME is to be ignored: the data must not follow the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "dotlink";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dotlink";
    // With neither variable usable the path is empty, which main reports as an error before
    // opening a window.
    return {};
}

}  // namespace dotlink
