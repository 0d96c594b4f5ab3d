// Undo and restart. The level's input is kept as the pointer steps the board handled, stroke by
// stroke; taking strokes back rebuilds the board from the level as loaded and plays the rest
// again through the same steps, silently and within the frame, so whatever the strokes did is
// redone exactly as it was done.

#include <string>

#include "board/BoardController.h"
#include "board/board_paths.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using boardhistory::Phase;
using boardhistory::Step;

bool BoardController::TakesInput() const {
    const ObjectController& registry = Require(ObjectController::_Instance);
    const GameObject& board = Require(registry.BoardObject);
    if (!board.ActiveInHierarchy() || board.GetAnimator().GetInteger("Level") != 0) return false;
    const bool prompt = registry.RateUsPopUp && registry.RateUsPopUp.ActiveInHierarchy();
    return !prompt && !pointerOnPrompt_ && !Busy(registry);
}

bool BoardController::CanUndo() const {
    return TakesInput() && !strokes_.Open() && !solved_ && strokes_.CanUndo();
}

bool BoardController::CanRestart() const {
    return CanUndo();
}

void BoardController::Undo() {
    if (!CanUndo()) return;
    strokes_.DropLastChange();
    Rebuild();
}

void BoardController::Restart() {
    if (!CanRestart()) return;
    strokes_.Clear();
    Rebuild();
}

// A step that cannot change anything is left out of the log, so that a pointer resting on a
// box or a tap on a button adds nothing to it.
bool BoardController::IsNoOp(const Step& step) const {
    switch (step.phase) {
        case Phase::Press:
            return false;
        case Phase::Drag:
            return isLineCompleted || step.box == -1 || step.box == PrevBoxNo;
        case Phase::Release:
            return !StrokeToRelease();
    }
    return false;
}

void BoardController::PlayFrame(const boardhistory::Frame& frame) {
    boardhistory::Frame kept;
    const int loads = levelLoads_;
    for (int i = 0; i < frame.count; ++i) {
        const Step& step = frame.steps[static_cast<std::size_t>(i)];
        // A press outside the board's band neither drags nor releases in that frame.
        if (step.phase == Phase::Press && !step.inBand) break;
        if (IsNoOp(step)) continue;
        if (!strokes_.Open() && kept.count == 0) {
            strokeStartPrint_ = Fingerprint();
            if (!levelStart_) shadowLevelStart_ = shadow_;
            if (!levelStart_)
                levelStart_ = StrokeState{PrevBoxNo,    LineObjectsIndex, CurrentLineBoxNoIndex,
                                          StartBox,     isLineCompleted,  LineColor,
                                          PrevPosition, startPoint};
        }
        kept.Add(step);
        RunStep(step);
    }
    // The step that solved a timed run's level loaded the next one: it is not that level's input.
    if (kept.count > 0 && levelLoads_ == loads) strokes_.Add(kept);
}

void BoardController::FinishStroke() {
    if (strokes_.Open()) strokes_.Close(Fingerprint() != strokeStartPrint_);
}

std::string BoardController::Fingerprint() const {
    std::string print = std::to_string(movesCount);
    for (const std::string& line : PathLines(*this))
        print += "\n" + line;
    return print;
}

// Called by clearAll when a level is loaded (not when the board is rebuilt from the log).
void BoardController::ForgetLevelInput() {
    strokes_.Clear();
    levelStart_.reset();
    solved_ = false;
    hintUsed_ = false;
    solutionsFound_ = false;
    solutions_.clear();
    shadowLevelStart_.reset();
    ++levelLoads_;
}

void BoardController::Rebuild() {
    platform::Runtime& runtime = GetRuntime();
    platform::Scene& scene = runtime.GetScene();
    replaying_ = silent_ = true;
    struct Done {
        BoardController& board;
        ~Done() { board.replaying_ = board.silent_ = false; }
    } done{*this};

    clearAll();
    scene.ApplyDestructions();
    if (shadowLevelStart_) shadow_ = *shadowLevelStart_;
    shadow_.EndFrame();
    movesCount = 0;
    if (runtime.Prefs().GetInt(prefkeys::kTimeTrack) != 1)
        RequireVisible(runtime.GetScene(), "Move").Text().text = "Moves: 0";
    if (levelStart_) {
        const StrokeState& s = *levelStart_;
        PrevBoxNo = s.PrevBoxNo;
        LineObjectsIndex = s.LineObjectsIndex;
        CurrentLineBoxNoIndex = s.CurrentLineBoxNoIndex;
        StartBox = s.StartBox;
        isLineCompleted = s.isLineCompleted;
        LineColor = s.LineColor;
        PrevPosition = s.PrevPosition;
        startPoint = s.startPoint;
    }
    // Each frame's destructions take effect before the next, as they do in play.
    for (const boardhistory::Stroke& stroke : strokes_.Strokes())
        for (const boardhistory::Frame& frame : stroke.frames) {
            for (int i = 0; i < frame.count; ++i)
                RunStep(frame.steps[static_cast<std::size_t>(i)]);
            scene.ApplyDestructions();
            shadow_.EndFrame();
        }
    // "Filled: " and the board's tints read as the rebuilt board at once, also after a key.
    ShowFeedback();
}

void BoardController::PlayCut() {
    if (!silent_) Require(AudioController::_Instance).PlayLineIntersection();
}

void BoardController::PlayJoin() {
    if (!silent_) Require(AudioController::_Instance).PlayShortClick();
}
