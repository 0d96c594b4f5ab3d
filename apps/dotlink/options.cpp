#include "apps/dotlink/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace dotlink {

const char* const kUsage =
    "usage: dotlink [--data-dir DIR] [--window WxH]\n"
    "\n"
    "Connect each pair of dots of the same colour with a path: drag from a dot to its twin.\n"
    "A path crossing another cuts that one back. Fill every pair to solve the level.\n"
    "\n"
    "  --data-dir DIR  keep preferences and screenshots in DIR (created when missing)\n"
    "                  instead of $XDG_DATA_HOME/dotlink or ~/.local/share/dotlink\n"
    "  --window WxH    the window's size in window units, centred on the main display;\n"
    "                  without it the window opens where it was last time, or at 540x960\n"
    "                  made to fit 90 % of the display's height. The game keeps a portrait\n"
    "                  9:16 screen, letterboxed, at any window size\n"
    "  --help          this text\n"
    "\n"
    "Mouse or first finger: the pointer. Escape (or a phone's back key): quit.\n";

namespace {

bool ParseSize(std::string_view text, platform::sdl::WindowSize& size) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view part, int& value) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc{} && end == part.data() + part.size() && value >= 90 &&
               value <= 16384;
    };
    return number(text.substr(0, x), size.width) && number(text.substr(x + 1), size.height);
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data-dir") {
            if (!hasValue || !*argv[i + 1]) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = argv[++i];
        } else if (arg == "--window") {
            platform::sdl::WindowSize size;
            if (!hasValue || !ParseSize(argv[i + 1], size)) {
                error = "--window needs WxH, each from 90 to 16384 (e.g. 540x960)";
                return std::nullopt;
            }
            options.window = size;
            ++i;
        } else {
            error = "unknown argument '" + std::string(arg) + "' (see dotlink --help)";
            return std::nullopt;
        }
    }
    return options;
}

std::filesystem::path DefaultDataDir() {
    // A relative XDG_DATA_HOME is to be ignored: the data must not follow the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "dotlink";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dotlink";
    return {};
}

}  // namespace dotlink
