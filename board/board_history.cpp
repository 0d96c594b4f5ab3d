// Undo and restart. The board state is a value: each stroke keeps the state it found, so taking
// strokes back puts that state back and draws it afresh, with the level's grid and dots.

#include <string>

#include "board/BoardController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using board::PointerPhase;
using board::PointerStep;

namespace {
// Steps (and frames with a step) of a stroke across a large board and back.
constexpr std::size_t kStepsPerStrokeReserved = 128;
}  // namespace

bool BoardController::TakesInput() const {
    const ObjectController& registry = Require(ObjectController::_Instance);
    const GameObject& board = Require(registry.BoardObject);
    if (!board.ActiveInHierarchy() || board.GetAnimator().GetInteger("Level") != 0) return false;
    const bool prompt = registry.RateUsPopUp && registry.RateUsPopUp.ActiveInHierarchy();
    return !prompt && !pointerOnPrompt_ && !Busy(registry);
}

bool BoardController::CanUndo() const {
    if (!TakesInput() || strokeOpen_ || solved_) return false;
    for (const StrokeEntry& stroke : strokes_)
        if (stroke.changed) return true;
    return false;
}

// Anything drawn since the level opened: the board no longer looks as it did then.
bool BoardController::CanRestart() const {
    return TakesInput() && !strokeOpen_ && !solved_ && levelStart_ &&
           !state_.LooksLike(*levelStart_);
}

void BoardController::ResumeAfterResult() {
    levelComplete = false;
    if (!solved_) return;
    solved_ = false;
    DropStrokes(0);
}

// Drops the last stroke that changed anything, with the strokes after it that did not.
void BoardController::Undo() {
    if (!CanUndo()) return;
    while (!strokes_.empty()) {
        StrokeEntry last = std::move(strokes_.back());
        strokes_.pop_back();
        const bool changed = last.changed;
        if (changed) Redraw(last.before);
        spareStrokes_.push_back(std::move(last));
        if (changed) return;
    }
}

void BoardController::Restart() {
    if (!CanRestart() || !levelStart_) return;
    DropStrokes(0);
    Redraw(*levelStart_);
}

// A step that cannot change anything is left out, so that a pointer resting on a box or a tap
// on a button opens no stroke.
bool BoardController::IsNoOp(const PointerStep& step) const {
    switch (step.phase) {
        case PointerPhase::Press:
            return false;
        case PointerPhase::Drag:
            return state_.DragIsNoOp(step.box);
        case PointerPhase::Release:
            return !state_.HasStrokeToRelease();
    }
    return false;
}

// Strokes taken back or forgotten keep their storage for the strokes drawn after them.
void BoardController::DropStrokes(std::size_t kept) {
    while (strokes_.size() > kept) {
        spareStrokes_.push_back(std::move(strokes_.back()));
        strokes_.pop_back();
    }
}

void BoardController::PlayFrame(const board::PointerFrame& frame) {
    const int loads = levelLoads_;
    bool before = false;  // the board as this frame found it is in opening_.before
    const bool wasOpen = strokeOpen_;
    std::vector<board::PointerStep>& kept = keptSteps_;  // kept between frames: no allocation
    kept.clear();
    for (int i = 0; i < frame.count; ++i) {
        const PointerStep& step = frame.steps[static_cast<std::size_t>(i)];
        // A press outside the board's band neither drags nor releases in that frame.
        if (step.phase == PointerPhase::Press && !step.inBand) break;
        if (IsNoOp(step)) continue;
        if (!strokeOpen_ && !before) {
            before = true;
            // An entry that never held a level has no storage: a spare one has, and a new one
            // gets room for a long stroke's steps, so none is made while the stroke is drawn.
            if (opening_.before.Pairs().empty() && !spareStrokes_.empty()) {
                opening_ = std::move(spareStrokes_.back());
                spareStrokes_.pop_back();
            }
            opening_.steps.reserve(kStepsPerStrokeReserved);
            opening_.frameEnds.reserve(kStepsPerStrokeReserved);
            opening_.before.Assign(state_);  // into the storage a stroke before it had
            if (!levelStart_) levelStart_ = state_;
            NoteProgressLevel();
        }
        kept.push_back(step);
        RunStep(step);
    }
    // The step that solved a timed run's level loaded the next one: it is not that level's input.
    if (kept.empty() || levelLoads_ != loads) return;
    if (before) {
        opening_.changed = false;
        opening_.steps.clear();
        opening_.frameEnds.clear();
        strokes_.push_back(std::move(opening_));
        opening_ = {};
        strokeOpen_ = true;
    }
    if ((!wasOpen && !before) || strokes_.empty()) return;
    StrokeEntry& stroke = strokes_.back();
    stroke.steps.insert(stroke.steps.end(), kept.begin(), kept.end());
    stroke.frameEnds.push_back(static_cast<int>(stroke.steps.size()));
    progressDue_ = true;
}

void BoardController::FinishStroke() {
    if (!strokeOpen_) return;
    strokeOpen_ = false;
    strokes_.back().changed = !state_.LooksLike(strokes_.back().before);
}

// Called by clearAll when a level is loaded (not when the board is redrawn for undo).
void BoardController::ForgetLevelInput() {
    // The level leaving may have strokes not yet saved.
    SaveProgressNow();
    progressLevel_.reset();
    resumable_ = true;
    DropStrokes(0);
    strokeOpen_ = false;
    levelStart_.reset();
    solved_ = false;
    hintUsed_ = false;
    solutionsFound_ = false;
    solutions_.clear();
    guidePath_.clear();
    ++levelLoads_;
}

// The board drawn anew, as a level is, then `state` on it.
void BoardController::Redraw(const board::BoardState& state) {
    platform::Runtime& runtime = GetRuntime();
    platform::Scene& scene = runtime.GetScene();
    replaying_ = true;
    struct Done {
        BoardController& board;
        ~Done() { board.replaying_ = false; }
    } done{*this};

    clearAll();
    scene.ApplyDestructions();
    state_.Assign(state);
    state_.EndFrame();
    NoteNudge(false);
    ShowShapes();
    progressDue_ = true;
    if (runtime.Prefs().GetInt(prefkeys::kTimeTrack) != 1)
        RequireVisible(scene, "Move").Text().text = "Moves: " + std::to_string(state_.Moves());
    // "Filled: " and the board's tints read as the redrawn board at once, also after a key.
    ShowFeedback();
}

// A hidden board is left as it is: every way back to it draws its level afresh, in the new look.
void BoardController::RefreshLook() {
    const GameObject& board = Require(Require(ObjectController::_Instance).BoardObject);
    if (TotalRow == 0 || strokeOpen_ || !board.ActiveInHierarchy()) return;
    const board::BoardState shown = state_;
    Redraw(shown);
}

void BoardController::PlayCut() {
    if (!silent_) Require(AudioController::_Instance).PlayLineIntersection();
}

void BoardController::PlayJoin() {
    if (!silent_) Require(AudioController::_Instance).PlayShortClick();
}

void BoardController::Buzz(int milliseconds) {
    platform::Runtime& runtime = GetRuntime();
    if (!silent_ && runtime.Prefs().GetInt(prefkeys::kVibrate) == 1)
        runtime.Host().Vibrate(milliseconds);
}
