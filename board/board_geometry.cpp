// Board layout, box numbers and the conversions between pointer, box and world position. The
// layout is single-precision arithmetic in a fixed order: the hit test's boundaries depend on it.

#include <climits>
#include <cmath>

#include "board/BoardController.h"
#include "board/box_numbers.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/instance.h"

using boxnumbers::ColumnOf;
using boxnumbers::RowOf;
using platform::Vec2;
using platform::Vec3;

namespace {

// ceil of a float as an int; values no int can hold (or no number at all) land outside every
// board, which keeps the conversion defined.
int CeilToInt(float value) {
    float up = std::ceil(value);
    if (!(up > static_cast<float>(INT_MIN) && up < static_cast<float>(INT_MAX))) return INT_MIN;
    return static_cast<int>(up);
}

}  // namespace

float BoardController::ScreenWidth() const {
    return static_cast<float>(GetRuntime().GetScreen().width);
}
float BoardController::ScreenHeight() const {
    return static_cast<float>(GetRuntime().GetScreen().height);
}
Vec3 BoardController::ScreenToWorld(Vec3 screenPoint) const {
    return GetRuntime().MainCamera().ScreenToWorldPoint(screenPoint);
}
Vec3 BoardController::WorldToScreen(Vec3 worldPoint) const {
    return GetRuntime().MainCamera().WorldToScreenPoint(worldPoint);
}

int BoardController::GetBoxColumnNo(Vec2 clickPoint) const {
    float pitch = DistanceVertical + DistanceVariation;
    int c = CeilToInt((clickPoint.x - StartPos) / pitch);
    if (c < 1 || c > TotalColomn) return -1;
    return c;
}

int BoardController::GetBoxRowNo(Vec2 clickPoint) const {
    int a = CeilToInt((clickPoint.y - VerticalPosition) / DistanceHorizontal);
    if (a < 1 || a > TotalRow) return -1;
    return Require(LevelController::_Instance).GetTotalRow() - a + 1;
}

int BoardController::GetBoxNo(Vec2 clickPoint) const {
    int c = GetBoxColumnNo(clickPoint);
    int r = GetBoxRowNo(clickPoint);
    if (c == -1 || r == -1) return -1;
    return c + TotalColomn * (r - 1);
}

Vec2 BoardController::GetPosition(int BoxNo) const {
    int r = RowOf(BoxNo, TotalRow);
    int c = ColumnOf(BoxNo, TotalColomn);
    float pitch = DistanceVertical + DistanceVariation;
    float x = StartPos + pitch * static_cast<float>(c - 1) + pitch * 0.5f;
    float y = VerticalPosition + DistanceHorizontal * static_cast<float>(TotalRow - r) +
              DistanceHorizontal * 0.5f;
    Vec3 world = ScreenToWorld({x, y, 0});
    return {world.x, world.y};
}

int BoardController::GetRowNo(int BoxNo) const {
    if (TotalRow == 0) return 0;
    return BoxNo / TotalRow - (BoxNo % TotalRow == 0 ? 1 : 0);
}

int BoardController::GetColumnNo(int BoxNo) const {
    return ColumnOf(BoxNo, TotalColomn);
}

Vec3 BoardController::GetMouseCameraPoint() const {
    const platform::Camera& cam = camera ? *camera : GetRuntime().MainCamera();
    platform::Ray ray = cam.ScreenPointToRay(GetRuntime().Input().position);
    return ray.origin + ray.direction;
}

int BoardController::PointerBox(Vec3 worldPoint) const {
    Vec3 screen = WorldToScreen(worldPoint);
    return GetBoxNo({screen.x, screen.y});
}

bool BoardController::InBoardBand(Vec3 worldPoint) const {
    float y = WorldToScreen({0, worldPoint.y, 0}).y;
    return VerticalPosition <= y &&
           y <= VerticalPosition + DistanceHorizontal * static_cast<float>(TotalRow);
}

// While the board slides in, it is drawn one screen width to the side it comes from.
float BoardController::SlideOffset() const {
    if (!ObjectController::_Instance) return 0;
    const GameObject& board = Require(ObjectController::_Instance->BoardObject);
    int level = board.GetAnimator().GetInteger("Level");
    if (level >= 1) return ScreenWidth();
    if (level <= -1) return -ScreenWidth();
    return 0;
}

void BoardController::ComputeBoardGeometry(int rows, int columns) {
    float W = ScreenWidth();
    float H = ScreenHeight();
    float C = static_cast<float>(columns);
    StartPos = W * 0.004f;
    VerticalPosition = (H - W) * 0.5f;
    DistanceVertical = W / (C * 1.02f);
    DistanceVariation = StartPos / 20.0f + ((W - DistanceVertical * C) - StartPos) / C;
    DistanceHorizontal = W / static_cast<float>(rows);
    geometryScreen_ = GetRuntime().GetScreen();
}

// The board's objects live in the world, which keeps its place on any screen; only the
// measures in screen pixels the pointer is matched against follow a new screen size.
void BoardController::FollowScreenSize() {
    const platform::Screen& screen = GetRuntime().GetScreen();
    if (TotalRow <= 0 || TotalColomn <= 0) return;
    if (screen.width == geometryScreen_.width && screen.height == geometryScreen_.height) return;
    ComputeBoardGeometry(TotalRow, TotalColomn);
}

void BoardController::DrawBoard(int rows, int columns) {
    ComputeBoardGeometry(rows, columns);
    float W = ScreenWidth();
    float C = static_cast<float>(columns);

    float offset = SlideOffset();
    for (int i = 0; i <= columns; ++i) {
        float x = offset + StartPos + DistanceVertical * static_cast<float>(i) +
                  DistanceVariation * static_cast<float>(i - 1);
        DrawLine(ScreenToWorld({x, VerticalPosition, 0}),
                 ScreenToWorld({x, VerticalPosition + W, 0}));
    }
    float right = offset + 2.0f * StartPos + DistanceVertical * C +
                  DistanceVariation * static_cast<float>(columns - 1);
    for (int j = 0; j <= columns; ++j) {
        float y = VerticalPosition + DistanceHorizontal * static_cast<float>(j);
        DrawLine(ScreenToWorld({offset, y, 0}), ScreenToWorld({right, y, 0}));
    }
}

// The dot sits off the bottom-left corner of its cell, which with the expected camera lands
// within a few thousandths of the cell centre.
Vec2 BoardController::DotCentre(int BoxNo, float offset) const {
    int r = RowOf(BoxNo, TotalRow);
    int c = ColumnOf(BoxNo, TotalColomn);
    float x = offset + StartPos + DistanceVertical * static_cast<float>(c - 1) +
              DistanceVariation * static_cast<float>(c - 2);
    float y = VerticalPosition + ScreenWidth() - DistanceHorizontal * static_cast<float>(r);
    Vec3 world = ScreenToWorld({x, y, 0});
    return {world.x + circleRadius_ + DotSpace, world.y + circleRadius_ + DotSpace};
}
