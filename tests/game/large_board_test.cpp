// The largest board as drawn on a 360-pixel-wide phone, whose game screen is the largest 9:16
// area, 360 x 640: cells big enough for a fingertip, dots inside their cells, numbers on their
// dots.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/solver/board_bits.h"
#include "platform/draw/draw_list.h"
#include "tests/board/board_test_support.h"

namespace {

using platform::render::DrawCommand;
using platform::render::DrawKind;

constexpr int kLargest = levels::solver::kMaxBoardSize;
constexpr platform::Color kGrid{0, 1, 1, 1};

TEST(LargestBoard, OnAPhoneCellsDotsAndNumbersStayApart) {
    boardtest::BoardGame g({360, 640});
    g.prefs().SetInt(prefkeys::kGuideSeen, 1);
    g.prefs().SetInt(prefkeys::kColorLabel, 1);
    g.OpenMade(kLargest, boardtest::RowEnds(kLargest));
    const std::vector<DrawCommand> drawn = platform::render::BuildDrawList(g.runtime());

    // The grid as drawn: the centres of its vertical and horizontal lines, and their width.
    std::vector<float> columns, rows;
    float lineWidth = 0;
    for (const DrawCommand& c : drawn) {
        if (c.kind != DrawKind::Rectangle || !(c.color == kGrid)) continue;
        const bool vertical = c.rect.height > c.rect.width;
        (vertical ? columns : rows).push_back(vertical ? c.rect.Centre().x : c.rect.Centre().y);
        lineWidth = std::min(c.rect.width, c.rect.height);
    }
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(kLargest + 1));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kLargest + 1));
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end());
    for (int i = 0; i < kLargest; ++i) {
        EXPECT_GE(columns[i + 1] - columns[i], 28) << "column " << i + 1;
        EXPECT_GE(rows[i + 1] - rows[i], 28) << "row " << i + 1;
    }
    // A point a pixel inside each drawn edge of a cell is that cell.
    for (int box = 1; box <= kLargest * kLargest; ++box) {
        const int column = (box - 1) % kLargest, row = kLargest - 1 - (box - 1) / kLargest;
        const float left = columns[column] + 1, right = columns[column + 1] - 1;
        const float bottom = rows[row] + 1, top = rows[row + 1] - 1;
        for (platform::Vec2 at : {platform::Vec2{left, bottom}, platform::Vec2{right, top}})
            EXPECT_EQ(g.board().GetBoxNo(at), box) << at.x << ", " << at.y;
    }

    // Every dot clear of the lines round its cell, and its number no wider than the dot.
    int dots = 0, numbers = 0;
    for (const DrawCommand& c : drawn) {
        if (c.kind == DrawKind::Disc) {
            const platform::Vec2 centre = c.rect.Centre();
            const int box = g.board().GetBoxNo(centre);
            ASSERT_NE(box, -1);
            const int column = (box - 1) % kLargest, row = kLargest - 1 - (box - 1) / kLargest;
            EXPECT_GT(c.rect.x, columns[column] + lineWidth / 2) << "box " << box;
            EXPECT_LT(c.rect.x + c.rect.width, columns[column + 1] - lineWidth / 2);
            EXPECT_GT(c.rect.y, rows[row] + lineWidth / 2) << "box " << box;
            EXPECT_LT(c.rect.y + c.rect.height, rows[row + 1] - lineWidth / 2);
            EXPECT_GE(c.rect.width, 0.7f * (columns[column + 1] - columns[column]));
            ++dots;
        }
        if (c.kind == DrawKind::Text && c.text == std::to_string(kLargest)) {
            // Bold digits are about 0.7 of the em wide.
            const float dot = g.view().DotRadius() * 2 / g.runtime().MainCamera().UnitsPerPixel();
            EXPECT_LE(0.7f * c.fontPixels * static_cast<float>(c.text.size()), 0.9f * dot);
            EXPECT_GE(c.fontPixels, 12);
            ++numbers;
        }
    }
    EXPECT_EQ(dots, 2 * kLargest);
    EXPECT_EQ(numbers, 2);
}

}  // namespace
