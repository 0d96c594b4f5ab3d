// The solved test, the result dialog of the normal modes and the time-up dialog of a timed run.

#include <optional>
#include <string>

#include "board/BoardController.h"
#include "board/board_feedback.h"
#include "board/nudge.h"
#include "board/result_dialog.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/marks.h"
#include "services/pref_keys.h"

using platform::Color;
using platform::GameObject;

namespace {
constexpr float kResultDelay = 0.5f;

// A timed run counts the solve and goes straight on to the next level of its list, topping the
// list up by one draw each time it wraps round.
void NextTimeTrackLevel(platform::Runtime& runtime) {
    platform::PreferenceStore& prefs = runtime.Prefs();
    LevelController& levels = Require(LevelController::_Instance);
    const int solved = prefkeys::CountOne(prefs, prefkeys::kTimeTrackSolved);
    RequireVisible(runtime.GetScene(), "Move").Text().text = "Solved: " + std::to_string(solved);
    runtime.Host().Announce("Solved, " + std::to_string(solved) + " so far");
    // A hand-edited index may hold any value: one outside the list (negative, or past its end,
    // up to the largest integer, which one more would overflow) starts the list again.
    const int count = static_cast<int>(levels.RandomTimetrackLevels.size());
    const int stored = prefs.GetInt(prefkeys::kTimeTrackIndex);
    const int index = stored >= 0 && stored < count ? stored + 1 : count;
    prefs.SetInt(prefkeys::kTimeTrackIndex, index);
    if (index < count) {
        levels.SetLevel(levels.RandomTimetrackLevels[static_cast<std::size_t>(index)]);
    } else {
        prefs.SetInt(prefkeys::kTimeTrackIndex, 0);
        levels.FetchRandomTimetrackLevels();
        levels.SetLevel(levels.RandomTimetrackLevels.front());
    }
    levels.LoadLevel();
}

// Generated levels keep their own records (LevelController::GeneratedSolved), not pack marks.
bool HasLevelMarks(int pack) {
    return pack != prefkeys::kEndlessPack && pack != prefkeys::kDailyPack;
}

// What the dialog says where there is no next level: the end of a pack, or the day's last size.
// Endless play always has a next level.
std::string EndingOf(int pack) {
    return pack == prefkeys::kDailyPack ? "See you tomorrow!" : "Pack complete!";
}

}  // namespace

// Every step that joins the last colour but leaves cells empty on a level that wants them all
// asks for them; any other step, or a board put back by undo, shows where it stands.
void BoardController::NoteNudge(bool told) {
    const bool nudge = state_.AllJoined() && !state_.Solved();
    if (nudge && !nudge_ && told) GetRuntime().Host().Announce(board::kNudgeText);
    nudge_ = nudge;
}

void BoardController::ShowNudge() {
    const ObjectController& registry = Require(ObjectController::_Instance);
    if (!nudgeLabel_ && registry.BoardScene)
        nudgeLabel_ = registry.BoardScene.FindChild(board::kNudge);
    if (nudgeLabel_ && nudgeLabel_.ActiveSelf() != nudge_) nudgeLabel_.SetActive(nudge_);
}

// A level is solved when every colour has a completed path and its rules hold: a stored level
// asks no more, whatever cells stay empty; a made one wants every cell covered.
void BoardController::CheckLevelComplete() {
    if (!state_.Solved()) return;

    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    if (prefs.GetInt(prefkeys::kTimeTrack) == 1) {
        NextTimeTrackLevel(GetRuntime());
        return;
    }
    levelComplete = true;
    solved_ = true;
    // Solved is no longer in progress: Continue goes to the next level instead.
    ClearProgress();
    resumable_ = false;
    LevelController& levels = Require(LevelController::_Instance);
    const int best = levels.BestMoves();
    if (levels.IsGeneratedPack()) levels.GeneratedSolved(state_.Moves() == best && !hintUsed_);
    pendingResults_.push_back({prefs.GetInt(prefkeys::kPackNo),
                               prefs.GetInt(prefkeys::kDisplayLevelNo), state_.Moves(), best,
                               hintUsed_});
    Invoke("LevelComplete", kResultDelay);
}

void BoardController::LevelComplete() {
    const ObjectController& registry = Require(ObjectController::_Instance);
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    // Delayed calls are never cancelled. When the player has left the solved level before its
    // dialog was due (next level, home, another solve), the solve still earns its mark, but the
    // dialog and the mark must not land on whatever is on screen now.
    int best = Require(LevelController::_Instance).BestMoves();
    if (!pendingResults_.empty()) {
        PendingResult solved = pendingResults_.front();
        pendingResults_.pop_front();
        best = solved.best;
        bool movedOn = !pendingResults_.empty() || !levelComplete ||
                       !Require(registry.BoardObject).ActiveInHierarchy();
        if (movedOn) {
            if (HasLevelMarks(solved.pack))
                prefs.SetInt(prefkeys::LevelMark(solved.pack, solved.displayLevel),
                             solved.moves == solved.best && !solved.hinted ? marks::kBest
                                                                           : marks::kMoreMoves);
            // The home screen counts solved levels only when it opens: count this one too.
            if (registry.HomeScene && registry.HomeScene.ActiveInHierarchy())
                events.markedUnderHome();
            return;
        }
    }
    const GameObject& dialog = Require(registry.WellPlayed);
    dialog.SetActive(true);
    RequireChild(dialog, board::kMovesSentence).Text().text =
        "You have competed level in " + std::to_string(state_.Moves()) + " moves.";

    // A level solved with a hint shown earns the lesser mark, however few the moves.
    bool excellent = best == state_.Moves() && !hintUsed_;
    RequireChild(dialog, "Well played").Text().text = excellent ? "Excellent !" : "Well Played !";
    GetRuntime().Host().Announce("Level solved in " + std::to_string(state_.Moves()) + " moves, " +
                                 (excellent ? "Excellent" : "Well played"));
    Require(registry.LevelText).Text().color =
        excellent ? marks::kBestColor : marks::kMoreMovesColor;
    const int pack = prefs.GetInt(prefkeys::kPackNo);
    if (HasLevelMarks(pack))
        prefs.SetInt(prefkeys::LevelMark(pack, prefs.GetInt(prefkeys::kDisplayLevelNo)),
                     excellent ? marks::kBest : marks::kMoreMoves);

    BoardCover cover;
    CoverOf(state_, cover);
    const LevelController& levels = Require(LevelController::_Instance);
    const bool nextLevel = levels.OffersNextLevel();
    const std::optional<DailyResult> daily = levels.DailyResultOf(state_.Moves(), best, hintUsed_);
    shareText_ = daily ? DailyResultText(*daily) : "";
    board::ShowSolve(dialog, {.moves = state_.Moves(),
                              .best = best,
                              .hinted = hintUsed_,
                              .filledPercent = cover.FilledPercent(),
                              .ending = nextLevel ? "" : EndingOf(pack),
                              .nextLevel = nextLevel,
                              .shareable = daily.has_value()});
}

// Runs on every frame once time is up; each run leaves the same dialog and entries.
void BoardController::LevelCompleteTimeTrack() {
    const ObjectController& registry = Require(ObjectController::_Instance);
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const GameObject& dialog = Require(registry.WellPlayed);
    const bool opening = !dialog.ActiveSelf();
    dialog.SetActive(true);

    const int solved = prefkeys::ReadCount(prefs, prefkeys::kTimeTrackSolved);
    RequireChild(dialog, board::kMovesSentence).Text().text =
        "You have competed " + std::to_string(solved) + (solved == 1 ? " puzzle." : " puzzles.");

    const bool newBest = solved > Require(LevelController::_Instance).TimeTrackStartBest();
    if (newBest)
        prefs.SetInt(prefkeys::BestTimeTrack(prefs.GetInt(prefkeys::kTimeTrackBoard),
                                             prefs.GetInt(prefkeys::kTimeTrackTime)),
                     solved);
    board::ShowTimeUp(dialog, newBest);
    RequireChild(dialog, "Well played").Text().text = "Times up !";
    // Told once, on the frame the dialog opens.
    if (opening)
        GetRuntime().Host().Announce("Time is up, " + std::to_string(solved) +
                                     (solved == 1 ? " puzzle solved" : " puzzles solved") +
                                     (newBest ? ", new best" : ""));
}
