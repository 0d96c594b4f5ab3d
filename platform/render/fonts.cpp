/*
 * Resolves the two font files to paths by trying a list of folders in order, and throws when
 * either is in none of them.
 */
#include "platform/render/fonts.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace platform::render {

namespace {

std::string FindFace(const std::vector<std::filesystem::path>& folders, const char* file) {
    for (const auto& folder : folders) {
        std::filesystem::path candidate = folder / file;
        // With an error code passed, a folder that is absent or unreadable counts as a miss and
        // the search moves on instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    std::string searched;
    for (const auto& folder : folders)
        searched += (searched.empty() ? "" : ", ") + folder.string();
    throw std::runtime_error(std::string("font ") + file + " not found in " + searched +
                             " (install the package fonts-dejavu-core)");
}

}  // namespace

FontFiles FindFonts() {
    std::vector<std::filesystem::path> folders;
    // An empty variable counts as unset; a set one goes first, so its files win, with the system
    // folders still behind it.
    if (const char* dir = std::getenv("DOTLINK_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/local/share/fonts/truetype/dejavu");
    return FindFontsIn(folders);
}

FontFiles FindFontsIn(const std::vector<std::filesystem::path>& folders) {
    // Each face is searched for separately, so the two may come from different folders.
    return {FindFace(folders, "DejaVuSans.ttf"), FindFace(folders, "DejaVuSans-Bold.ttf")};
}

}  // namespace platform::render
