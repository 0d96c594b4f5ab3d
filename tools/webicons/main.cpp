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
#include "platform/render/png.h"
#include "platform/render/shapes.h"

namespace {

using platform::render::Box;
using platform::render::PixelBuffer;
using platform::render::Rgba8;

constexpr Rgba8 kBackTop{34, 38, 52, 255};
constexpr Rgba8 kBackBottom{18, 20, 28, 255};
constexpr Rgba8 kCell{255, 255, 255, 18};
constexpr Rgba8 kRed{235, 64, 52, 255};
constexpr Rgba8 kGreen{46, 186, 96, 255};

using Cell = std::pair<int, int>;  // column, row from the top

struct Path {
    Rgba8 colour;
    std::vector<Cell> cells;
};

const std::vector<Path> kPaths = {
    {kRed, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
    {kGreen, {{1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
};

// The board drawn in a square of side `side` at (x, y).
void DrawBoard(PixelBuffer& image, float x, float y, float side) {
    const float cell = side / 3;
    auto centre = [&](Cell c) {
        return platform::Vec2{x + (c.first + 0.5f) * cell, y + (c.second + 0.5f) * cell};
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const float inset = cell * 0.06f;
            FillRect(image,
                     {x + column * cell + inset, y + row * cell + inset,
                      x + (column + 1) * cell - inset, y + (row + 1) * cell - inset},
                     cell * 0.12f, kCell);
        }
    for (const Path& path : kPaths) {
        for (std::size_t i = 1; i < path.cells.size(); ++i)
            FillCapsule(image, centre(path.cells[i - 1]), centre(path.cells[i]), cell * 0.34f,
                        path.colour);
        for (Cell end : {path.cells.front(), path.cells.back()}) {
            platform::Vec2 c = centre(end);
            const float r = cell * 0.34f;
            FillEllipse(image, {c.x - r, c.y - r, c.x + r, c.y + r}, path.colour);
        }
    }
}

PixelBuffer Icon(int size, bool maskable) {
    PixelBuffer image;
    image.Resize(size, size);
    const float s = static_cast<float>(size);
    if (maskable) {
        FillVerticalGradient(image, {0, 0, s, s}, kBackTop, kBackBottom);
        DrawBoard(image, s * 0.25f, s * 0.25f, s * 0.5f);  // inside the 80 % safe circle
    } else {
        PixelBuffer back;
        back.Resize(size, size);
        FillVerticalGradient(back, {0, 0, s, s}, kBackTop, kBackBottom);
        // Rounded corners: the gradient through a rounded mask.
        PixelBuffer mask;
        mask.Resize(size, size);
        FillRect(mask, {0, 0, s, s}, s * 0.2f, {255, 255, 255, 255});
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = back.rgba[i];
            image.rgba[i + 1] = back.rgba[i + 1];
            image.rgba[i + 2] = back.rgba[i + 2];
            image.rgba[i + 3] = mask.rgba[i];  // the mask is white over black
        }
        DrawBoard(image, s * 0.16f, s * 0.16f, s * 0.68f);
    }
    return image;
}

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
            platform::WriteFileAtomically(icon.path, EncodePng(Icon(icon.size, icon.maskable)));
        }
    } catch (const std::exception& failure) {
        std::cerr << "webicons: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
