// Keyboard play: a cursor over the cells that arrows move, Space or Enter to pick up at it and
// to put down again. The keys become the same pointer steps a finger makes, one cell a frame,
// so the rules, the undo log, the sounds and the saved board in progress treat them alike.

#include "board/BoardController.h"
#include "board/key_cursor.h"
#include "platform/core/runtime.h"

using board::PointerPhase;
using platform::NamedKey;

int BoardController::KeyCursorBox() const {
    return keyCursor_.shown ? keyCursor_.box : 0;
}

void BoardController::PlayKeyStep(board::PointerStep step) {
    board::PointerFrame frame;
    frame.Add(step);
    PlayFrame(frame);
}

// The player turned to the pointer: a stroke the keys hold is put down where its head is, and
// the cursor hides until a key is pressed again.
void BoardController::LeaveKeys() {
    keyCursor_.shown = false;
    pendingKeys_.clear();
    if (!keyCursor_.holding) return;
    keyCursor_.holding = false;
    PlayKeyStep({PointerPhase::Release, state_.Head(), true});
    FinishStroke();
}

void BoardController::HandleKeys(bool blocked) {
    const platform::InputState& input = GetRuntime().Input();
    // A level opened (or a timed run's next one) starts with the cursor on its top-left cell.
    if (keyCursor_.levelLoads != levelLoads_) {
        keyCursor_.levelLoads = levelLoads_;
        keyCursor_.box = 1;
        keyCursor_.holding = false;
        pendingKeys_.clear();
    }
    // The rules may end a held stroke themselves: reaching the other dot, or a hint.
    if (keyCursor_.holding && !state_.StrokeInProgress()) keyCursor_.holding = false;
    for (NamedKey key : input.namedKeys)
        if (board::IsArrow(key) || key == NamedKey::Space || key == NamedKey::Enter)
            pendingKeys_.push_back(key);
    // Keys during a slide, under the dialog or a pause, or while a finger draws, would act on a
    // board the player is not looking at the way the keys assume.
    if (blocked || input.held || TotalRow <= 0) {
        pendingKeys_.clear();
        return;
    }
    // One key a frame, as a finger enters one cell a frame: keys that came together wait.
    if (pendingKeys_.empty()) return;
    const NamedKey key = pendingKeys_.front();
    pendingKeys_.pop_front();
    RunKey(key);
}

void BoardController::RunKey(NamedKey key) {
    keyCursor_.shown = true;
    if (board::IsArrow(key)) {
        const int to = board::CursorStep(keyCursor_.box, TotalRow, key);
        if (!keyCursor_.holding) {
            keyCursor_.box = to;
            return;
        }
        if (to == keyCursor_.box) return;
        PlayKeyStep({PointerPhase::Drag, to, true});
        // The cursor stays with the stroke's head: a step the rules refuse (another colour's dot)
        // leaves both where they were, rather than a cursor the stroke no longer follows.
        keyCursor_.box = state_.Head();
        keyCursor_.holding = state_.StrokeInProgress();
        return;
    }
    if (keyCursor_.holding) {
        keyCursor_.holding = false;
        PlayKeyStep({PointerPhase::Release, keyCursor_.box, true});
        return;
    }
    // A press where no stroke can start (an empty cell) is a tap on it: nothing stays held.
    const int moves = state_.Moves();
    PlayKeyStep({PointerPhase::Press, keyCursor_.box, true});
    keyCursor_.holding = state_.Moves() != moves && state_.StrokeInProgress();
}
