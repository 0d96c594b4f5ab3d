#include "board/board_feedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BoardController.h"
#include "board/board_paths.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using platform::Color;
using platform::GameObject;
using platform::PrimitiveShape;
using platform::Vec2;
using platform::Vec3;

namespace {

// Handing a look out for writing counts as a change to what the object draws, which the draw
// list then makes again: a colour is written only when it differs.
void SetColour(const GameObject& object, Color colour) {
    const platform::Primitive* look = object.ReadPrimitive();
    if (!look || !(look->color == colour)) object.GetPrimitive().color = colour;
}

// Behind the grid (z 1), so the lines stay crisp over the tint.
constexpr float kTintZ = 2.0f;
// Just behind the dots and paths (z 0), so a pulse rings a dot without covering it.
constexpr float kPulseZ = 0.001f;
constexpr float kTintInset = 0.94f;   // of the cell, so neighbouring tints read as cells
constexpr float kPulseGrowth = 0.9f;  // the ring grows to this much more than its dot
constexpr float kPulseAlpha = 0.5f;
constexpr float kCelebrationAlpha = 0.5f;  // the tint's peak as the wave passes
// The disc under a finger drawing a stroke: behind the paths (z 0), in front of the pulses, wider
// than a cell so that it shows round the fingertip.
constexpr float kFingerZ = 0.0005f;
constexpr float kFingerCells = 1.7f;
// The dotted line from a waiting stroke's head to the pointer, in front of the paths.
constexpr float kWaitZ = -0.001f;
constexpr float kWaitAway = 0.75f;    // cells between pointer and head before it shows
constexpr float kWaitSpacing = 0.3f;  // cells between its dots
constexpr float kWaitDot = 0.14f;     // a dot's diameter, in cells
constexpr int kWaitDotsAtMost = 48;
// The keyboard's cursor, in front of everything on the board, dots included.
constexpr float kCursorZ = -0.002f;
constexpr Color kCursorFree{1.0f, 1.0f, 1.0f, 0.9f};

// Boxes of one path's slots (below 1: no box) that count: a path lies on a box once it has
// reached a second one.
void Cover(const std::vector<int>& slots, int colour, BoardCover& cover) {
    int first = 0;
    bool path = false;
    for (int box : slots) {
        if (box < 1) continue;
        if (!first) first = box;
        path = path || box != first;
    }
    if (!path) return;
    for (int box : slots)
        if (box >= 1 && box <= cover.cells && cover.colourOf[box] < 0) cover.colourOf[box] = colour;
}

}  // namespace

int BoardCover::Covered() const {
    return static_cast<int>(std::count_if(colourOf.begin() + (colourOf.empty() ? 0 : 1),
                                          colourOf.end(), [](int colour) { return colour >= 0; }));
}

int BoardCover::FilledPercent() const {
    return cells > 0 ? Covered() * 100 / cells : 0;
}

// Reads the state's slot lists rather than its path views: it runs every frame, and allocates
// nothing once `cover` has its storage.
void CoverOf(const board::BoardState& state, BoardCover& cover) {
    cover.cells = state.Size() * state.Size();
    cover.colourOf.assign(static_cast<std::size_t>(cover.cells + 1), -1);
    const int colours = state.ColourCount();
    cover.joined.assign(static_cast<std::size_t>(colours), false);
    for (int c = 0; c < colours; ++c) {
        if (!state.Completed(c)) continue;
        cover.joined[static_cast<std::size_t>(c)] = true;
        Cover(state.Completed(c)->boxes, c, cover);
    }
    // A joined colour reaches both its dots, whether or not the last step entered the dot.
    for (int c = 0; c < colours && c < static_cast<int>(state.Pairs().size()); ++c)
        for (int dot : state.Pairs()[static_cast<std::size_t>(c)])
            if (dot >= 1 && dot <= cover.cells && cover.joined[static_cast<std::size_t>(c)])
                cover.colourOf[static_cast<std::size_t>(dot)] = c;
    for (int c = 0; c < colours; ++c)
        if (state.Unfinished(c)) Cover(state.Unfinished(c)->boxes, c, cover);
    if (state.StrokeInProgress()) Cover(*state.StrokeSlots(), state.StrokeColour(), cover);
}

// While a stroke is drawn: a disc of its colour under a finger (a mouse pointer hides nothing),
// and, when the pointer has left the stroke's head without the stroke following (a jump, a
// diagonal, a dot of another colour), a faint dotted line from the head to the pointer, so the
// player sees where the stroke waits.
void BoardFeedback::ShowPointer(platform::Runtime& runtime, const BoardController& board,
                                Vec3 boardAt) {
    const platform::InputState& input = runtime.Input();
    const board::BoardState& state = board.State();
    if (!input.held || !state.StrokeInProgress()) return;
    const Vec3 world = board.GetMouseCameraPoint();
    const Vec2 pointer{world.x - boardAt.x, world.y - boardAt.y};
    const float cell = std::fabs(board.GetPosition(2).x - board.GetPosition(1).x);
    Color colour = board.ColourOf(state.StrokeColour());
    if (input.touch) {
        GameObject disc = Next(runtime, PrimitiveShape::Sphere);
        const float d = cell * kFingerCells;
        disc.SetLocalPosition({pointer.x, pointer.y, kFingerZ});
        disc.SetLocalScale({d, d, 0});
        SetColour(disc, {colour.r, colour.g, colour.b, BoardFeedback::kFingerAlpha});
    }
    const Vec2 head = board.GetPosition(state.Head());
    const float dx = pointer.x - head.x, dy = pointer.y - head.y;
    const float away = std::sqrt(dx * dx + dy * dy);
    if (cell <= 0 || away < cell * kWaitAway) return;
    const float step = cell * kWaitSpacing, d = cell * kWaitDot;
    // From the cursor dot's edge to the pointer.
    int dots = 0;
    for (float along = cell * 0.5f; along < away && dots < kWaitDotsAtMost; along += step, ++dots) {
        GameObject dot = Next(runtime, PrimitiveShape::Sphere);
        dot.SetLocalPosition({head.x + dx * along / away, head.y + dy * along / away, kWaitZ});
        dot.SetLocalScale({d, d, 0});
        SetColour(dot, {colour.r, colour.g, colour.b, BoardFeedback::kWaitAlpha});
    }
}

// Four bars on the edges of the cursor's cell, inside it, so that neighbouring cells stay clear.
void BoardFeedback::ShowKeyCursor(platform::Runtime& runtime, const BoardController& board) {
    const int box = board.KeyCursorBox();
    const int n = board.TotalColomn;
    if (box < 1 || box > n * n) return;
    const Vec2 at = board.GetPosition(box);
    const float w = std::fabs(board.GetPosition(2).x - board.GetPosition(1).x);
    const float h = std::fabs(board.GetPosition(1 + n).y - board.GetPosition(1).y);
    const float bar = std::min(w, h) * kCursorWidth;
    Color colour = kCursorFree;
    if (board.KeyStrokeHeld()) colour = board.ColourOf(board.State().StrokeColour());
    const struct {
        float x, y, width, height;
    } bars[] = {{0, (h - bar) / 2, w, bar},
                {0, -(h - bar) / 2, w, bar},
                {-(w - bar) / 2, 0, bar, h - 2 * bar},
                {(w - bar) / 2, 0, bar, h - 2 * bar}};
    for (const auto& b : bars) {
        GameObject edge = Next(runtime, PrimitiveShape::Cube);
        edge.SetLocalPosition({at.x + b.x, at.y + b.y, kCursorZ});
        edge.SetLocalScale({b.width, b.height, 0});
        SetColour(edge, colour);
    }
}

GameObject BoardFeedback::Holder(platform::Runtime& runtime) {
    if (!holder_) holder_ = runtime.GetScene().Create(kHolderName);
    return holder_;
}

GameObject BoardFeedback::Next(platform::Runtime& runtime, PrimitiveShape shape) {
    bool cube = shape == PrimitiveShape::Cube;
    std::vector<GameObject>& pool = cube ? cubes_ : spheres_;
    std::size_t& used = cube ? cubesUsed_ : spheresUsed_;
    if (used == pool.size()) {
        GameObject object = runtime.GetScene().CreatePrimitive(shape);
        object.SetParent(Holder(runtime), false);
        pool.push_back(object);
    }
    GameObject object = pool[used++];
    object.SetActive(true);
    return object;
}

void BoardFeedback::StartPulses(const BoardController& board, int colour, float now, float grow) {
    const auto& dots = BoardInspector(board).Dots();
    for (int box = 1; box < static_cast<int>(dots.size()); ++box) {
        const GameObject& dot = dots[box];
        if (!dot || (colour >= 0 && board.State().DotColour(box) != colour)) continue;
        Vec3 at = dot.LocalPosition();
        pulses_.push_back(
            {{at.x, at.y, kPulseZ}, dot.LocalScale().x * grow, dot.GetPrimitive().color, now});
    }
}

void BoardFeedback::Update(platform::Runtime& runtime, const BoardController& board,
                           const BoardCover& cover, bool solved) {
    const ObjectController& registry = Require(ObjectController::_Instance);
    const GameObject& boardObject = Require(registry.BoardObject);
    GameObject holder = Holder(runtime);
    holder.SetActive(boardObject.ActiveInHierarchy());
    holder.SetPosition(boardObject.Position());
    float now = runtime.Time();
    // Reduced motion keeps the tints, which only say what is covered, and draws neither the
    // pulses nor the wave, which move.
    const bool still = runtime.Prefs().GetInt(prefkeys::kReducedMotion) == 1;

    // A level drawn anew starts with nothing to pulse or celebrate.
    const auto& dots = BoardInspector(board).Dots();
    auto firstDot = std::find_if(dots.begin(), dots.end(), [](const GameObject& d) { return d; });
    GameObject level = firstDot == dots.end() ? GameObject{} : *firstDot;
    if (!(level == firstDot_)) {
        firstDot_ = level;
        pulses_.clear();
        joined_ = cover.joined;
        solved_ = solved;
    }
    for (std::size_t i = 0; i < cover.joined.size(); ++i) {
        bool was = i < joined_.size() && joined_[i];
        if (cover.joined[i] && !was) StartPulses(board, static_cast<int>(i), now, 1.0f);
    }
    joined_ = cover.joined;
    if (solved && !solved_) {
        solvedAt_ = now;
        StartPulses(board, -1, now, 1.0f);
    }
    solved_ = solved;

    cubesUsed_ = spheresUsed_ = 0;
    int n = board.TotalColomn;
    if (n > 1 && cover.cells > 0) {
        Vec2 first = board.GetPosition(1);
        float width = std::fabs(board.GetPosition(2).x - first.x) * kTintInset;
        float height = std::fabs(board.GetPosition(1 + n).y - first.y) * kTintInset;
        // The wave runs across the board from its top-left corner to its bottom-right one.
        float wave = solved && !still ? (now - solvedAt_) / kCelebrationSeconds : -1;
        const auto& palette = board.Colours();
        for (int box = 1; box <= cover.cells; ++box) {
            int colour = cover.colourOf[box];
            if (colour < 0) continue;
            Color tint = palette[static_cast<std::size_t>(colour) % palette.size()];
            tint.a = kTintAlpha;
            if (wave >= 0 && wave <= 1) {
                float place = static_cast<float>(board.GetRowNo(box) + board.GetColumnNo(box)) /
                              static_cast<float>(2 * n);
                float near = 1.0f - std::min(1.0f, std::fabs(wave * 1.4f - 0.2f - place) * 4.0f);
                tint.a += (kCelebrationAlpha - kTintAlpha) * near;
            }
            Vec2 at = board.GetPosition(box);
            GameObject cell = Next(runtime, PrimitiveShape::Cube);
            cell.SetLocalPosition({at.x, at.y, kTintZ});
            cell.SetLocalScale({width, height, 0});
            SetColour(cell, tint);
        }
    }
    if (n > 1 && !solved) ShowPointer(runtime, board, boardObject.Position());
    if (n > 1 && !solved) ShowKeyCursor(runtime, board);
    std::erase_if(pulses_,
                  [&](const Pulse& p) { return still || now - p.started >= kPulseSeconds; });
    for (const Pulse& p : pulses_) {
        float t = (now - p.started) / kPulseSeconds;
        float eased = 1.0f - (1.0f - t) * (1.0f - t);
        GameObject ring = Next(runtime, PrimitiveShape::Sphere);
        float d = p.diameter * (1.0f + kPulseGrowth * eased);
        ring.SetLocalPosition(p.at);
        ring.SetLocalScale({d, d, 0});
        Color c = p.color;
        c.a = kPulseAlpha * (1.0f - t);
        SetColour(ring, c);
    }
    for (std::size_t i = cubesUsed_; i < cubes_.size(); ++i)
        cubes_[i].SetActive(false);
    for (std::size_t i = spheresUsed_; i < spheres_.size(); ++i)
        spheres_[i].SetActive(false);
}

void BoardController::ShowFeedback() {
    CoverOf(state_, cover_);
    const ObjectController& registry = Require(ObjectController::_Instance);
    GameObject filled =
        registry.BoardScene ? registry.BoardScene.FindChild("Filled") : GameObject{};
    int percent = cover_.FilledPercent();
    if (filled && (percent != shownFilled_ || !(filled == filledLabel_))) {
        filled.Text().text = "Filled: " + std::to_string(percent) + "%";
        shownFilled_ = percent;
        filledLabel_ = filled;
    }
    feedback_.Update(GetRuntime(), *this, cover_, levelComplete);
    ShowNudge();
}
