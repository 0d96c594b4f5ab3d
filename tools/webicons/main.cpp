// Draws the game's icons: a small solved board, two colours joined across every cell.
//   webicons OUTPUT_FOLDER
// writes the browser game's icon-192.png, icon-512.png (rounded, for any use) and
// icon-maskable-512.png (full bleed, the board inside the safe circle that launchers may cut out);
//   webicons --hicolor OUTPUT_FOLDER NAME
// writes the desktop's rounded icon in the freedesktop theme's sizes, SIZExSIZE/apps/NAME.png.
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/data_folder.h"
#include "platform/render/app_icon.h"
#include "platform/render/png.h"

namespace {

struct IconFile {
    std::filesystem::path path;
    int size;
    bool maskable;
};

std::vector<IconFile> WebIcons(const std::filesystem::path& folder) {
    return {{folder / "icon-192.png", 192, false},
            {folder / "icon-512.png", 512, false},
            {folder / "icon-maskable-512.png", 512, true}};
}

// The sizes desktops look up in the hicolor theme, from menus to launchers.
std::vector<IconFile> HicolorIcons(const std::filesystem::path& folder, const std::string& name) {
    std::vector<IconFile> icons;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        std::string square = std::to_string(size) + "x" + std::to_string(size);
        icons.push_back({folder / square / "apps" / (name + ".png"), size, false});
    }
    return icons;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<IconFile> icons;
    if (argc == 2 && std::string(argv[1]).rfind("-", 0) != 0) {
        icons = WebIcons(argv[1]);
    } else if (argc == 4 && std::string(argv[1]) == "--hicolor" && *argv[3]) {
        icons = HicolorIcons(argv[2], argv[3]);
    } else {
        std::cerr << "usage: webicons OUTPUT_FOLDER | webicons --hicolor OUTPUT_FOLDER NAME\n";
        return 2;
    }
    try {
        for (const IconFile& icon : icons) {
            std::filesystem::create_directories(icon.path.parent_path());
            platform::WriteFileAtomically(
                icon.path, EncodePng(platform::render::DrawAppIcon(icon.size, icon.maskable),
                                     platform::render::PngPacking::kSmallest));
        }
    } catch (const std::exception& failure) {
        std::cerr << "webicons: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
