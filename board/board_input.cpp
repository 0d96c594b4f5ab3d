// The per-frame input step: press, drag and release of the primary pointer become steps of the
// board's rules; what they did is then drawn, counted and heard.

#include <string>

#include "board/BoardController.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using platform::GameObject;
using platform::Vec3;

void BoardController::Update() {
    platform::Runtime& runtime = GetRuntime();
    // Shapes removed during the last frame are gone with their objects now.
    state_.EndFrame();
    ShowShapes();
    FollowScreenSize();
    if (runtime.Input().backKey) runtime.Host().Quit();
    HandlePointer();
    ShowFeedback();
}

void BoardController::HandlePointer() {
    const platform::InputState& input = GetRuntime().Input();
    if (!InputBlocked()) {
        Vec3 p = GetMouseCameraPoint();
        const int box = PointerBox(p);
        const bool inBand = InBoardBand(p);
        board::PointerFrame frame;
        if (input.pressedThisFrame) frame.Add({board::PointerPhase::Press, box, inBand});
        if (input.held)
            frame.Add({board::PointerPhase::Drag, box, inBand});
        else if (input.releasedThisFrame)
            frame.Add({board::PointerPhase::Release, box, inBand});
        PlayFrame(frame);
    }
    if (!input.held) FinishStroke();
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
        CheckLevelComplete();
        // A release beside the dot joins the colour without a step into it, and without a sound.
        if (step.phase == board::PointerPhase::Drag) PlayJoin();
    }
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
