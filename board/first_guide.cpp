#include "board/first_guide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BoardController.h"
#include "board/hint_choice.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/inks.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// The hand's art is drawn for a cell of this many canvas units (a 5 x 5 board on the reference
// canvas) and scaled to the board on screen.
constexpr float kArtCell = 216;
// Round marks of the hand pointing up, its fingertip at the origin: a square is painted as a
// disc, a long one as a bar.
struct Mark {
    Vec2 at;
    Vec2 size;
};
constexpr Mark kHand[] = {
    {{0, -60}, {44, 120}},    // the pointing finger
    {{40, -150}, {120, 96}},  // the palm
    {{30, -104}, {40, 40}},   // the folded fingers' knuckles
    {{60, -110}, {40, 40}},   //
    {{88, -118}, {38, 38}},   //
    {{-20, -140}, {34, 76}},  // the thumb
    {{40, -212}, {96, 40}},   // the wrist
};
constexpr float kOutline = 10;  // the dark edge round every mark, so the hand reads on any dot
constexpr Color kHandFill{0.97f, 0.97f, 1.0f, 1};
constexpr Color kHandEdge{0.08f, 0.09f, 0.12f, 1};
// A dark bar behind the caption, over the moves row while the guide shows: the row says
// nothing yet on a level not begun, and the caption needs the place.
constexpr Color kCaptionFill{0.18f, 0.21f, 0.28f, 1};
constexpr float kCaptionY = 610;
constexpr const char* kCaption = "Drag from a dot to the other dot of its colour";
constexpr float kTrailAlpha = 0.6f;
constexpr float kTrailWidth = 0.28f;  // of a cell

// Timeline, in seconds from the start: the hand comes in over the first dot and presses, runs
// along the path one box at a time, rests on the last dot, then lifts and fades; the caption
// stays until the first press.
constexpr float kComeIn = 0.5f;
constexpr float kRest = 0.6f;
constexpr float kFade = 0.4f;

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void FirstGuide::Build(platform::Runtime& runtime) {
    platform::Scene& scene = runtime.GetScene();
    holder_ = scene.Create(kHolderName, scene.CanvasRoot());
    GameObject band = scene.Create("Band", holder_);
    band.SetLocalPosition({0, kCaptionY, 0});
    band.SetSize({1000, 84});
    band.AddImage({"", kCaptionFill, false});
    GameObject caption = scene.Create("Caption", holder_);
    caption.SetLocalPosition({0, kCaptionY, 0});
    caption.SetSize({980, 70});
    caption.AddText({kCaption, inks::kLight, platform::TextAlign::Centre, 38});
    trail_ = scene.Create("Trail", holder_);
    hand_ = scene.Create("Hand", holder_);
    int n = 0;
    for (float grow : {kOutline, 0.0f})
        for (const Mark& mark : kHand) {
            GameObject part = scene.Create("Mark" + std::to_string(++n), hand_);
            part.SetLocalPosition({mark.at.x, mark.at.y, 0});
            part.SetSize({mark.size.x + 2 * grow, mark.size.y + 2 * grow});
            part.AddImage({"", grow > 0 ? kHandEdge : kHandFill, false});
        }
}

void FirstGuide::Hide() {
    if (holder_) holder_.SetActive(false);
    if (shown_) ended_ = true;
    shown_ = false;
}

void FirstGuide::Update(platform::Runtime& runtime, const BoardController& board,
                        const std::vector<int>& path, bool due) {
    platform::PreferenceStore& prefs = runtime.Prefs();
    const platform::InputState& input = runtime.Input();
    const float now = runtime.Time();
    // Made hidden at once, so that the guide can be named before it shows.
    if (!holder_) {
        Build(runtime);
        holder_.SetActive(false);
    }
    if (shown_ && (!due || input.pressedThisFrame || input.held)) Hide();
    if (ended_ || path.size() < 2 || (!shown_ && prefs.GetInt(prefkeys::kGuideSeen) == 1)) {
        restSince_ = -1;
        return;
    }
    // A press while it waits starts the wait again: it comes only over a board left alone.
    if (!due || input.held || input.pressedThisFrame) {
        restSince_ = due ? now : -1;
        return;
    }
    if (restSince_ < 0) restSince_ = now;
    if (!shown_) {
        if (now - restSince_ < kDelaySeconds) return;
        holder_.SetActive(true);
        startedAt_ = now;
        shown_ = true;
        prefs.SetInt(prefkeys::kGuideSeen, 1);
    }
    Draw(runtime, board, path, now - startedAt_);
}

void FirstGuide::Draw(platform::Runtime& runtime, const BoardController& board,
                      const std::vector<int>& path, float t) {
    const GameObject& boardObject = Require(Require(ObjectController::_Instance).BoardObject);
    const Vec3 origin = boardObject.Position();
    auto canvasAt = [&](int box) {
        const Vec2 local = board.GetPosition(box);
        const Vec3 screen =
            runtime.MainCamera().WorldToScreenPoint({origin.x + local.x, origin.y + local.y, 0});
        const Vec3 at = runtime.GetCanvas().FromScreen({screen.x, screen.y});
        return Vec2{at.x, at.y};
    };
    const float cell = std::fabs(canvasAt(2).x - canvasAt(1).x);
    const float steps = static_cast<float>(path.size() - 1);
    const float run = steps * kStepSeconds;
    // How far along the path the fingertip is, in boxes, and how much the hand shows.
    const float along = std::clamp((t - kComeIn) / kStepSeconds, 0.0f, steps);
    const float fade = 1 - Ease((t - kComeIn - run - kRest) / kFade);
    const bool pressed = t >= kComeIn && fade >= 1;

    const std::size_t from = std::min(static_cast<std::size_t>(along), path.size() - 2);
    const float part = along - static_cast<float>(from);
    const Vec2 a = canvasAt(path[from]), b = canvasAt(path[from + 1]);
    const Vec2 tip{a.x + (b.x - a.x) * part, a.y + (b.y - a.y) * part};

    // The trail: one bar per box step reached so far, the last one as far as the fingertip.
    Color colour = board.ColourOf(board.State().DotColour(path.front()));
    colour.a = kTrailAlpha * fade;
    const float width = cell * kTrailWidth;
    platform::Scene& scene = runtime.GetScene();
    std::size_t used = 0;
    for (std::size_t i = 0; i + 1 < path.size() && static_cast<float>(i) < along; ++i) {
        const Vec2 p = canvasAt(path[i]);
        const Vec2 q = i == from ? tip : canvasAt(path[i + 1]);
        if (used == segments_.size()) {
            GameObject bar = scene.Create("Step" + std::to_string(used + 1), trail_);
            bar.AddImage({"", colour, false});
            segments_.push_back(bar);
        }
        GameObject bar = segments_[used++];
        bar.SetActive(true);
        bar.SetLocalPosition({(p.x + q.x) / 2, (p.y + q.y) / 2, 0});
        bar.SetSize({std::fabs(q.x - p.x) + width, std::fabs(q.y - p.y) + width});
        bar.GetImage().color = colour;
    }
    for (std::size_t i = used; i < segments_.size(); ++i)
        segments_[i].SetActive(false);

    // Coming in, the hand hovers a little below and to the right and settles as it presses.
    const float come = Ease(t / kComeIn);
    const float lift = (1 - come) * cell * 0.35f;
    const float scale = cell / kArtCell * (pressed ? 1.0f : 1.08f - 0.08f * come);
    hand_.SetLocalPosition({tip.x + lift, tip.y - lift, 0});
    hand_.SetLocalScale({scale, scale, 1});
    for (int i = 0; i < hand_.ChildCount(); ++i) {
        GameObject mark = hand_.Child(i);
        Color c = mark.GetImage().color;
        c.a = come * fade;
        mark.GetImage().color = c;
    }
}

// Only on the first pack's first level, played from the pack, with nothing drawn on it yet.
void BoardController::ShowGuide() {
    const platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const bool firstLevel = prefs.GetInt(prefkeys::kPackNo) == 1 &&
                            prefs.GetInt(prefkeys::kDisplayLevelNo) == 1 &&
                            prefs.GetInt(prefkeys::kTimeTrack) != 1;
    if (!firstLevel || (!guide_.Shown() && prefs.GetInt(prefkeys::kGuideSeen) == 1)) {
        guide_.Update(GetRuntime(), *this, {}, false);
        return;
    }
    const bool untouched = state_.Moves() == 0 && !state_.StrokeInProgress() && !strokeOpen_;
    if (guidePath_.empty() && untouched && TakesInput()) {
        FindSolutions();
        boardhint::BoardRecords none;
        none.completed.resize(static_cast<std::size_t>(state_.ColourCount()));
        none.boxColour.assign(static_cast<std::size_t>(TotalRow * TotalColomn + 1), -1);
        if (auto first = boardhint::NextHint(solutions_, none)) guidePath_ = first->boxes;
    }
    guide_.Update(GetRuntime(), *this, guidePath_, untouched && TakesInput());
}
