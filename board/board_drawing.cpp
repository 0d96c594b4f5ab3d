// Building and tearing down what the board shows: grid, endpoint dots with their number labels,
// joint dots, and the colour lookups the input and the store use.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "board/BoardController.h"
#include "board/dot_symbols.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr Color kGridColor{0, 1, 1, 1};
constexpr Color kNoColor{0, 0, 0, 1};
constexpr float kGridLineWidth = 0.015f;
constexpr float kLabelScale = 0.15f;
// Two digits fit on a dot of this many world units across per unit of label scale: a label
// shrinks with a dot smaller than an 8 x 8 board's, so "12" stays on its dot.
constexpr float kLabelPerDiameter = 0.26f;
// The dots' formula fills more of a cell the more cells a row has; beyond this share, just above
// what an 8 x 8 board's dots take (0.8598), larger boards keep it, so dots never touch the grid.
constexpr float kMostDotShare = 0.86f;
constexpr float kLightDot = 0.5f;  // luminance above which a dot counts as light
constexpr platform::Color kDarkLabel{0.08f, 0.09f, 0.12f, 1};
constexpr platform::Color kLightLabel{1, 1, 1, 1};
// In front of the dot and of the path segments that end on it, behind its number.
constexpr float kSymbolLift = 5e-5f;

// Dark numbers and symbols on light dots (green, yellow, cyan), white ones on the others.
Color InkOn(Color dot) {
    bool lightDot = 0.2126f * dot.r + 0.7152f * dot.g + 0.0722f * dot.b > kLightDot;
    return lightDot ? kDarkLabel : kLightLabel;
}
}  // namespace

// The registry's handle: searching the scene by name on every new segment costs a walk of the
// whole scene.
GameObject BoardController::BoardParent() const {
    GameObject parent = ObjectController::_Instance ? ObjectController::_Instance->BoardObject
                                                    : GetRuntime().GetScene().Find("Board Object");
    if (!parent || !parent.ActiveInHierarchy())
        throw platform::MissingObjectError("no visible object named 'Board Object'");
    return parent;
}

bool BoardController::IsCellBox(int BoxNo) const {
    return BoxNo >= 1 && BoxNo < static_cast<int>(dots_.size());
}

void BoardController::clearAll() {
    DestroyAllObjects();
    if (!replaying_) ForgetLevelInput();
    const LevelController& levels = Require(LevelController::_Instance);
    TotalRow = levels.GetTotalRow();
    TotalColomn = levels.GetTotalColomn();
    const int S = TotalRow * TotalColomn + 1;
    std::vector<board::BoardState::Pair> pairs;
    for (const auto& pair : levels.GetDotPosition())
        pairs.push_back({pair[0], pair[1]});
    state_.NewLevel(TotalRow, std::move(pairs), {.fillBoard = levels.FillBoardToSolve()});
    nudge_ = false;
    gridLines_.assign(S, {});
    dots_.assign(S, {});
    gridLineCount_ = 0;

    if (ObjectController::_Instance) {
        const GameObject& board = Require(ObjectController::_Instance->BoardObject);
        int level = board.GetAnimator().GetInteger("Level");
        float X = ScreenToWorld({ScreenWidth(), 0, 0}).x;
        if (level >= 1) board.SetPosition({2 * X, 0, 0});
        if (level <= -1) board.SetPosition({-2 * X, 0, 0});
    }
    DrawBoard(TotalRow, TotalColomn);
    DrawDots(TotalRow, TotalColomn);
    lineWidth_ = dotRadius_ * 0.85f;
}

void BoardController::DestroyAllObjects() {
    DestroyShapeObjects();
    for (const GameObject& dot : dots_)
        platform::Destroy(dot);
    for (const GameObject& line : gridLines_)
        platform::Destroy(line);
}

void BoardController::DrawLine(Vec3 StartPosition, Vec3 EndPosition) {
    GameObject line = GetRuntime().GetScene().CreatePrimitive(platform::PrimitiveShape::Cube);
    line.SetParent(BoardParent());
    platform::Primitive& look = line.GetPrimitive();
    look.material = Material;
    look.color = kGridColor;
    // Lines are centred by half the screen's world width: the camera is centred on x = 0.
    float X = ScreenToWorld({ScreenWidth(), ScreenHeight(), 0}).x;
    if (StartPosition.x - EndPosition.x != 0) {
        line.SetPosition({StartPosition.x + X, StartPosition.y, 1});
        line.SetLocalScale({std::fabs(StartPosition.x - EndPosition.x), kGridLineWidth, 0});
    } else {
        line.SetPosition({StartPosition.x, StartPosition.y + X, 1});
        line.SetLocalScale({kGridLineWidth, std::fabs(StartPosition.y - EndPosition.y), 0});
    }
    if (gridLineCount_ >= static_cast<int>(gridLines_.size()))
        gridLines_.resize(gridLineCount_ + 1);
    gridLines_[gridLineCount_] = line;
    ++gridLineCount_;
}

void BoardController::DrawDots(int rows, int columns) {
    (void)rows;
    float C = static_cast<float>(columns);
    float pitch = DistanceVertical + DistanceVariation;
    float X = ScreenToWorld({pitch, DistanceHorizontal, 0}).x;
    circleRadius_ = std::fabs(X) / (C - 1.0f);
    DotSpace = circleRadius_ / ((C * 0.14f) * (C - 1.0f));
    const float cell = std::fabs(ScreenToWorld({pitch, 0, 0}).x - ScreenToWorld({0, 0, 0}).x);
    dotRadius_ = std::min(circleRadius_, kMostDotShare * cell / 2);

    const LevelController& levels = Require(LevelController::_Instance);
    const auto& pairs = levels.GetDotPosition();
    float offset = SlideOffset();
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        for (int box : pairs[p]) {
            // A record without an entry names no cell; a dot for it would belong to no slot.
            if (!IsCellBox(box)) continue;
            Vec2 centre = DotCentre(box, offset);
            dots_[box] = DrawDot({centre.x, centre.y, 0}, ColourOf(static_cast<int>(p)),
                                 2 * dotRadius_, std::to_string(p + 1));
            if (GetRuntime().Prefs().GetInt(prefkeys::kColorBlind) == 1)
                DrawDotSymbol(dots_[box], static_cast<int>(p));
        }
    }
}

GameObject BoardController::DrawDot(Vec3 Position, Color color, float Radius,
                                    const std::string& index) {
    GameObject dot = GetRuntime().GetScene().CreatePrimitive(platform::PrimitiveShape::Sphere);
    dot.SetPosition({Position.x, Position.y, 0});
    platform::Primitive& look = dot.GetPrimitive();
    look.material = Material;
    look.color = color;
    // Depth 1, not 0: a child's depth is scaled by it, and a symbol must lie in front.
    dot.SetLocalScale({Radius, Radius, 1});
    dot.SetParent(BoardParent());
    if (GetRuntime().Prefs().GetInt(prefkeys::kColorLabel) == 1) DrawColorLabel(dot, index);
    return dot;
}

void BoardController::DrawColorLabel(const GameObject& Dot, const std::string& index) {
    if (GameObject label = Dot.FindChild("Label")) {
        label.SetActive(true);
        return;
    }
    platform::Scene& scene = GetRuntime().GetScene();
    GameObject holder = scene.Create("Label");
    GameObject text = scene.Create("Text");
    platform::Color dot = Dot.HasPrimitive() ? Dot.GetPrimitive().color : platform::Color{};
    text.AddText({index, InkOn(dot), platform::TextAlign::Centre});
    const float scale = std::min(kLabelScale, kLabelPerDiameter * Dot.LocalScale().x);
    text.SetLocalScale({scale, scale, 0});
    text.SetParent(holder);
    holder.SetParent(Dot);
    holder.SetPosition(Dot.Position());
}

void BoardController::HideColorLabel(const GameObject& Dot) {
    Dot.FindChild("Label").SetActive(false);
}

void BoardController::DrawDotSymbol(const GameObject& Dot, int pair) {
    const board::DotSymbol& symbol =
        board::kDotSymbols[static_cast<std::size_t>(pair) % board::kDotSymbols.size()];
    platform::Scene& scene = GetRuntime().GetScene();
    const Color colour = Dot.GetPrimitive().color;
    GameObject holder = scene.Create("Symbol");
    holder.SetParent(Dot, false);
    holder.SetLocalPosition({0, 0, -kSymbolLift});
    // A number in the same ink on top would hide both; the number alone tells pairs apart too.
    holder.SetActive(GetRuntime().Prefs().GetInt(prefkeys::kColorLabel) != 1);
    for (int i = 0; i < symbol.count; ++i) {
        const board::SymbolPart& part = symbol.parts[static_cast<std::size_t>(i)];
        GameObject shape = scene.CreatePrimitive(part.shape);
        shape.SetParent(holder, false);
        shape.SetLocalPosition({part.x, part.y, 0});
        shape.SetLocalScale({part.width, part.height, 0});
        platform::Primitive& look = shape.GetPrimitive();
        look.material = Material;
        look.color = part.hole ? colour : InkOn(colour);
    }
}

void BoardController::DrawAllColorLabels() {
    bool labelsOn = GetRuntime().Prefs().GetInt(prefkeys::kColorLabel) == 1;
    const auto& pairs = Require(LevelController::_Instance).GetDotPosition();
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        for (int box : pairs[p]) {
            const GameObject& dot =
                box >= 0 && box < static_cast<int>(dots_.size()) ? dots_[box] : GameObject{};
            if (labelsOn)
                DrawColorLabel(dot, std::to_string(p + 1));
            else
                HideColorLabel(dot);
            if (GameObject symbol = dot.FindChild("Symbol")) symbol.SetActive(!labelsOn);
        }
    }
}
