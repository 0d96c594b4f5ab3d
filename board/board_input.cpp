// The per-frame input step: press, drag and release of the primary pointer (and the keyboard's
// cursor, board_keys.cpp) become steps of the board's rules; what they did is then drawn,
// counted and heard.

#include <cmath>
#include <string>

#include "board/BoardController.h"
#include "board/swipe_walk.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// Short enough to read as a tap of the finger; a solve lasts long enough to tell apart.
constexpr int kJoinBuzzMs = 15;
constexpr int kSolveBuzzMs = 60;

}  // namespace

void BoardController::Update() {
    platform::Runtime& runtime = GetRuntime();
    // Shapes removed during the last frame are gone with their objects now.
    state_.EndFrame();
    ShowShapes();
    FollowScreenSize();
    if (runtime.Input().backKey) {
        SaveProgressNow();
        runtime.Host().Quit();
    }
    HandlePointer();
    SaveProgressWhenDue();
    ShowFeedback();
    ShowGuide();
}

void BoardController::HandlePointer() {
    const platform::InputState& input = GetRuntime().Input();
    const Vec3 p = GetMouseCameraPoint();
    const Vec3 screen = WorldToScreen(p);
    const Vec2 at{screen.x, screen.y};
    const bool blocked = InputBlocked();
    if (!blocked) {
        if (input.pressedThisFrame) LeaveKeys();
        const int box = PointerBox(p);
        const bool inBand = InBoardBand(p);
        // A pointer that moved on while held may have crossed cells this frame never saw.
        const bool swept = wasHeld_ && !input.pressedThisFrame &&
                           GetRuntime().Prefs().GetInt(prefkeys::kFastSwipes) == 1;
        board::PointerFrame frame;
        if (input.pressedThisFrame) frame.Add({board::PointerPhase::Press, box, inBand});
        if (input.held || input.releasedThisFrame) {
            if (swept) AddCrossedCells(lastPointer_, at, frame);
            frame.Add({input.held ? board::PointerPhase::Drag : board::PointerPhase::Release, box,
                       inBand});
        }
        PlayFrame(frame);
    }
    HandleKeys(blocked);
    wasHeld_ = input.held;
    lastPointer_ = at;
    if (!input.held && !keyCursor_.holding) FinishStroke();
}

// The cells between the one the pointer was on last frame and the one it is on now, each a
// drag step, so that a swipe is drawn as if the finger had stopped in each. Cells off the board
// are one step of no box, however many of them the pointer crossed.
void BoardController::AddCrossedCells(Vec2 from, Vec2 to, board::PointerFrame& frame) const {
    const int n = TotalRow;
    const float pitch = DistanceVertical + DistanceVariation;
    if (n <= 0 || pitch <= 0 || DistanceHorizontal <= 0) return;
    const float x0 = (from.x - StartPos) / pitch, x1 = (to.x - StartPos) / pitch;
    const float y0 = (from.y - VerticalPosition) / DistanceHorizontal;
    const float y1 = (to.y - VerticalPosition) / DistanceHorizontal;
    // A point from far off the board (or no number at all) crosses nothing worth drawing.
    for (float c : {x0, x1, y0, y1})
        if (!(std::fabs(c) < static_cast<float>(4 * n))) return;
    // Rows count up from the bottom here, boxes from the top row.
    auto boxOf = [n](board::GridCell cell) {
        const bool onBoard = cell.x >= 1 && cell.x <= n && cell.y >= 1 && cell.y <= n;
        return onBoard ? cell.x + n * (n - cell.y) : -1;
    };
    // Through a corner a finger could have passed either cell: the one the stroke can enter.
    auto acrossFirst = [&](board::GridCell across, board::GridCell along) {
        auto open = [&](board::GridCell cell) {
            const int box = boxOf(cell);
            const int dot = state_.DotColour(box);
            return box != -1 && (dot < 0 || dot == state_.StrokeColour());
        };
        return open(across) || !open(along);
    };
    const board::GridCell last{board::CellOf(x1), board::CellOf(y1)};
    int added = 0;  // the box of the last step added; 0 for none yet
    board::WalkCells(
        x0, y0, x1, y1, board::PointerFrame::kMaxSteps - 2,
        [&](board::GridCell cell) {
            if (cell == last) return;
            const int box = boxOf(cell);
            if (box == -1 && added == -1) return;
            frame.Add({board::PointerPhase::Drag, box, true});
            added = box;
        },
        acrossFirst);
}

void BoardController::RunStep(const board::PointerStep& step) {
    board::Outcome outcome;
    switch (step.phase) {
        case board::PointerPhase::Press:
            outcome = state_.Press(step.box, step.inBand);
            break;
        case board::PointerPhase::Drag:
            outcome = state_.Drag(step.box);
            break;
        case board::PointerPhase::Release:
            outcome = state_.Release(step.box, step.inBand);
            break;
    }
    ShowShapes();
    if (outcome.cut || outcome.backedUp) PlayCut();
    if (outcome.started) ShowMoves();
    if (outcome.joined) {
        // Felt as the finger arrives, also on a release beside the dot; a solve is felt longer.
        Buzz(state_.Solved() ? kSolveBuzzMs : kJoinBuzzMs);
        // Built in a kept string: a join while dragging allocates nothing for its line.
        joinedLine_.assign(Require(LevelController::_Instance).ColourName(state_.StrokeColour()));
        joinedLine_.append(" joined");
        GetRuntime().Host().Announce(joinedLine_);
        CheckLevelComplete();
        // A release beside the dot joins the colour without a step into it, and without a sound.
        if (step.phase == board::PointerPhase::Drag) PlayJoin();
    }
    NoteNudge(!silent_);
}

void BoardController::ShowMoves() {
    if (GetRuntime().Prefs().GetInt(prefkeys::kTimeTrack) == 1) return;
    // Kept between strokes: found again only once it is gone or hidden.
    if (!moveLabel_ || !moveLabel_.ActiveInHierarchy())
        moveLabel_ = GetRuntime().GetScene().Find("Move");
    Require(moveLabel_, "the label 'Move'").Text().text =
        "Moves: " + std::to_string(state_.Moves());
}

bool BoardController::InputBlocked() {
    const ObjectController& registry = Require(ObjectController::_Instance);
    if (!Require(registry.BoardObject).ActiveInHierarchy()) return true;
    if (PointerOnPrompt(registry)) return true;
    return Busy(registry);
}

bool BoardController::Busy(const ObjectController& registry) const {
    if (levelComplete) return true;
    // While the board slides to another level its boxes move under the pointer, and the level
    // it shows changes halfway: a stroke then would join boxes that were never neighbours.
    if (registry.BoardObject.GetAnimator().GetInteger("Level") != 0) return true;
    if (registry.WellPlayed && registry.WellPlayed.ActiveInHierarchy()) return true;
    const platform::PreferenceStore& prefs = GetRuntime().Prefs();
    return prefs.GetInt(prefkeys::kTimeTrack) == 1 && prefs.GetInt(prefkeys::kPause) == 1;
}

// The rating prompt lies over the board: a pointer that goes down while it is shown belongs to
// the prompt until it lifts, even when its button hid the prompt before the lift.
bool BoardController::PointerOnPrompt(const ObjectController& registry) {
    const platform::InputState& input = GetRuntime().Input();
    bool shown = registry.RateUsPopUp && registry.RateUsPopUp.ActiveInHierarchy();
    if (shown && input.pressedThisFrame) pointerOnPrompt_ = true;
    if (!pointerOnPrompt_) return shown;
    if (!input.held) pointerOnPrompt_ = false;
    return true;
}
