#include <cmath>

#include "board_test_support.h"
#include "levels/solver/board_bits.h"
#include "levels/table/board_sizes.h"
#include "levels/table/level_table.h"

namespace {

using boardtest::BoardGame;
using platform::Vec2;

// Every board size the game can be handed, from the smallest it has to the largest the solver
// takes, generated or not yet offered alike.
std::vector<int> EveryBoardSize() {
    std::vector<int> sizes;
    for (int n = levels::SmallestSize(levels::AnySize); n <= levels::solver::kMaxBoardSize; ++n)
        sizes.push_back(n);
    return sizes;
}

// A stored level of size n where there is one, otherwise one made for the test.
void OpenSize(BoardGame& g, int n) {
    const int first = levels::BandFirstLevel(n);
    if (first != 0)
        g.Open(first);
    else
        g.OpenMade(n, boardtest::RowEnds(n));
}

// The worked example: single-precision results of the layout formulas in their stated order.
TEST(BoardGeometry, WorkedExampleIsExactInSinglePrecision) {
    BoardGame g;
    g.Open(1);
    auto v = g.view();
    EXPECT_EQ(v.StartPos(), 0x1.147ae2p+2f);  // 4.32
    EXPECT_EQ(v.VerticalPosition(), 420.0f);
    EXPECT_EQ(v.DistanceVertical(), 0x1.a78788p+7f);                          // 211.7647
    EXPECT_EQ(v.DistanceVariation(), 0x1.cb2cbep+1f);                         // 3.5873
    EXPECT_EQ(v.DistanceVertical() + v.DistanceVariation(), 0x1.aeb43ap+7f);  // 215.3520
    EXPECT_EQ(v.DistanceHorizontal(), 216.0f);
    float pitch = v.DistanceVertical() + v.DistanceVariation();
    EXPECT_EQ(v.StartPos() + 5 * pitch, 0x1.0e451ep+10f);  // the columns end at 1081.08
}

TEST(BoardGeometry, CornerPointsOfTheWorkedExample) {
    BoardGame g;
    g.Open(1);
    EXPECT_EQ(g.board().GetBoxNo({1079, 1499}), 5);
    EXPECT_EQ(g.board().GetBoxNo({5, 421}), 21);
    EXPECT_EQ(g.board().GetBoxNo({1080, 1500}), 5);
    EXPECT_EQ(g.board().GetBoxNo({1081.08f, 1500.01f}), -1);
}

TEST(BoardGeometry, RowAndColumnUtilitiesKeepTheirBases) {
    BoardGame g;
    g.Open(1);
    EXPECT_EQ(g.board().GetRowNo(5), 0);
    EXPECT_EQ(g.board().GetColumnNo(5), 5);
    EXPECT_EQ(g.board().GetRowNo(6), 1);
    EXPECT_EQ(g.board().GetColumnNo(6), 1);
    EXPECT_EQ(g.board().GetRowNo(25), 4);
    EXPECT_EQ(g.board().GetColumnNo(25), 5);
}

// The largest float whose offset from `origin`, divided by `step`, is at most k: the last point
// of cell k, since ceil puts a point exactly on a boundary in the cell before it.
float LastPointOfCell(float origin, float step, int k) {
    float x = origin + step * static_cast<float>(k);
    while ((x - origin) / step > static_cast<float>(k))
        x = std::nextafter(x, -INFINITY);
    while ((std::nextafter(x, INFINITY) - origin) / step <= static_cast<float>(k))
        x = std::nextafter(x, INFINITY);
    return x;
}

class HitTestEverySize : public ::testing::TestWithParam<int> {};

TEST_P(HitTestEverySize, BoundariesBelongToTheCellBeforeThem) {
    const int N = GetParam();
    BoardGame g;
    OpenSize(g, N);
    ASSERT_EQ(g.board().TotalRow, N);
    BoardController& board = g.board();
    auto v = g.view();
    float pitch = v.DistanceVertical() + v.DistanceVariation();
    float midY = v.VerticalPosition() + v.DistanceHorizontal() * 0.5f;  // inside the bottom row
    float midX = v.StartPos() + pitch * 0.5f;                           // inside column 1

    EXPECT_EQ(board.GetBoxColumnNo({v.StartPos(), midY}), -1) << "on StartPos";
    EXPECT_EQ(board.GetBoxColumnNo({std::nextafter(v.StartPos(), INFINITY), midY}), 1);
    EXPECT_EQ(board.GetBoxRowNo({midX, v.VerticalPosition()}), -1) << "on VerticalPosition";
    EXPECT_EQ(board.GetBoxRowNo({midX, std::nextafter(v.VerticalPosition(), INFINITY)}), N);
    EXPECT_EQ(board.GetBoxNo({v.StartPos(), midY}), -1);
    EXPECT_EQ(board.GetBoxNo({midX, v.VerticalPosition()}), -1);

    for (int k = 1; k <= N; ++k) {
        float x = LastPointOfCell(v.StartPos(), pitch, k);
        EXPECT_EQ(board.GetBoxColumnNo({x, midY}), k) << "column boundary " << k;
        EXPECT_EQ(board.GetBoxColumnNo({std::nextafter(x, INFINITY), midY}), k < N ? k + 1 : -1)
            << "just past column boundary " << k;
        float y = LastPointOfCell(v.VerticalPosition(), v.DistanceHorizontal(), k);
        EXPECT_EQ(board.GetBoxRowNo({midX, y}), N - k + 1) << "row boundary " << k;
        EXPECT_EQ(board.GetBoxRowNo({midX, std::nextafter(y, INFINITY)}), k < N ? N - k : -1)
            << "just past row boundary " << k;
    }
}

TEST_P(HitTestEverySize, CellCentresMapBackToTheirBoxes) {
    const int N = GetParam();
    BoardGame g;
    OpenSize(g, N);
    for (int box = 1; box <= N * N; ++box)
        EXPECT_EQ(g.board().GetBoxNo(g.Centre(box)), box);
    Vec2 first = g.Centre(1), last = g.Centre(N * N);
    EXPECT_LT(first.x, last.x);
    EXPECT_GT(first.y, last.y);  // box 1 is top-left, box N x N bottom-right
}

INSTANTIATE_TEST_SUITE_P(Sizes, HitTestEverySize, ::testing::ValuesIn(EveryBoardSize()));

// Dots are placed by another formula than cell centres; the dot-colour test needs them within
// 0.05 world units of each other.
TEST(BoardGeometry, DotsLieOnTheirCellCentres) {
    for (platform::Screen screen : {platform::Screen{1080, 1920}, platform::Screen{1440, 3120},
                                    platform::Screen{720, 1280}}) {
        for (int N : EveryBoardSize()) {
            BoardGame g(screen);
            OpenSize(g, N);
            const auto& dots = g.view().Dots();
            int count = 0;
            for (int box = 1; box < static_cast<int>(dots.size()); ++box) {
                if (!dots[box]) continue;
                ++count;
                Vec2 centre = g.board().GetPosition(box);
                EXPECT_NEAR(dots[box].Position().x, centre.x, 0.05) << N << " box " << box;
                EXPECT_NEAR(dots[box].Position().y, centre.y, 0.05) << N << " box " << box;
            }
            EXPECT_EQ(count, 2 * N);
        }
    }
}

TEST(BoardGeometry, ScreenWiderThanTallGivesANegativeBottomEdge) {
    BoardGame g({1920, 1080});
    g.Open(1);
    EXPECT_EQ(g.view().VerticalPosition(), -420.0f);
    // Rows are 384 px tall from y = -420: the bottom row lies partly below the screen.
    EXPECT_EQ(g.board().GetBoxNo({10, 1}), 16);
    EXPECT_EQ(g.board().GetBoxNo({10, -100}), 21);
    EXPECT_EQ(g.board().GetBoxNo({10, -420}), -1);
}

}  // namespace
