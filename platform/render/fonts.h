#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::render {

// The two faces the game writes with: a regular one for small text, a bold one for captions.
struct FontFiles {
    std::string regular;
    std::string bold;
};

// Looks for the DejaVu Sans faces of the Debian package fonts-dejavu-core (or the folder in
// DOTLINK_FONT_DIR). Throws std::runtime_error naming the file and the package when one is
// missing.
FontFiles FindFonts();
// The same search in the given folders, in order.
FontFiles FindFontsIn(const std::vector<std::filesystem::path>& folders);

}  // namespace platform::render
