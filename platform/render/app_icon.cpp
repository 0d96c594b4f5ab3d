/*
 * Paints the icon at any pixel size by scaling everything from the side length. DrawAppIcon
 * prepares the background, either a full square or one with rounded transparent corners, and then
 * DrawBoard paints cells, lines and end dots on top. The board must come last, since preparing the
 * rounded background overwrites every pixel.
 */
#include "platform/render/app_icon.h"

#include <utility>
#include <vector>

#include "platform/render/shapes.h"

namespace platform::render {

namespace {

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

// Together the paths fill all nine cells once, four red and five green. Consecutive cells must be
// neighbours, since each pair is joined by a straight stroke, and no path may be empty, because
// its first and last cells are read.
const std::vector<Path> kPaths = {
    {kRed, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
    {kGreen, {{1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
};

// The board drawn in a square of side `side` at (x, y).
void DrawBoard(PixelBuffer& image, float x, float y, float side) {
    // For a board of side 150 at x = 75 a cell is 50 wide, so column 2 has its centre at 75 + 2.5
    // * 50 = 200.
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
        // The dots have a radius of 0.34 of a cell, so they span about two thirds of it and mark
        // where a path ends.
        for (Cell end : {path.cells.front(), path.cells.back()}) {
            platform::Vec2 c = centre(end);
            const float r = cell * 0.34f;
            FillEllipse(image, {c.x - r, c.y - r, c.x + r, c.y + r}, path.colour);
        }
    }
}

}  // namespace

PixelBuffer DrawAppIcon(int size, bool maskable) {
    PixelBuffer image;
    image.Resize(size, size);
    const float s = static_cast<float>(size);
    if (maskable) {
        FillVerticalGradient(image, {0, 0, s, s}, kBackTop, kBackBottom);
        // The board's corners are 0.25 * 1.414 = 0.354 of the side from the centre, within the
        // circle's radius of 0.4.
        DrawBoard(image, s * 0.25f, s * 0.25f, s * 0.5f);  // inside the 80 % safe circle
    } else {
        PixelBuffer back;
        back.Resize(size, size);
        FillVerticalGradient(back, {0, 0, s, s}, kBackTop, kBackBottom);
        // Rounded corners: the gradient through a rounded mask.
        PixelBuffer mask;
        mask.Resize(size, size);
        FillRect(mask, {0, 0, s, s}, s * 0.2f, {255, 255, 255, 255});
        // Four bytes make a pixel. The colour is copied at full strength and only alpha takes the
        // mask's value, so the soft corner pixels do not darken.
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

}  // namespace platform::render
