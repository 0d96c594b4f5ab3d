#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/scene.h"

// The result dialog ("WellPlayed") in its three layouts: a solve, a paused timed run and a timed
// run whose time is up. The scene builds the children named here; the board and the menus show
// the layout that fits.
namespace board {

// The mark of a solve: up to three stars, each a "Lit" and an "Unlit" drawing of which one is
// shown. The name is older than the stars, and scripts use it.
inline constexpr const char* kSolveMark = "Dot";
inline constexpr int kMaxStars = 3;
inline constexpr const char* kStarLit = "Lit";
inline constexpr const char* kStarUnlit = "Unlit";
inline std::string StarName(int index) {  // 0 ... kMaxStars - 1
    return "Star" + std::to_string(index + 1);
}

// The lines between the mark and the buttons, top to bottom.
inline constexpr const char* kMovesAndBest = "Moves and best";
inline constexpr const char* kBoardFilled = "Board filled";
inline constexpr const char* kPackEnd = "Pack complete";
inline constexpr const char* kMovesSentence = "Moves";
// A timed run's end when it beat the best the run started with.
inline constexpr const char* kNewBest = "New best";
// The button that shares a daily solve's result, shown for nothing else.
inline constexpr const char* kShare = "Share";

// Stars a solve earns: three for the best count without a hint, two for more moves, one when a
// hint drew part of it, however few the moves.
int StarsFor(int moves, int best, bool hinted);

enum class DialogLayout { Solved, Paused, TimeUp };

// Shows the children `layout` has and hides the rest, stacks the shown ones from the card's top
// edge down and fits the card round them, so a short layout leaves the board's cells and the
// board screen's buttons free; and sets the veil: a solve and a finished run leave the board in
// view, a pause hides it, as a paused clock must not leave the player time to study the board.
void ShowLayout(const platform::GameObject& dialog, DialogLayout layout);

// The time-up layout, saying "New best!" when the run beat the best it started with.
void ShowTimeUp(const platform::GameObject& dialog, bool newBest);

struct SolveResult {
    int moves = 0;
    int best = 0;
    bool hinted = false;
    int filledPercent = 0;
    // What the dialog says when there is no next level ("" for nothing), and whether there is.
    std::string ending;
    bool nextLevel = true;
    bool shareable = false;  // a daily level: its result can be shared
};

// The solve layout filled in: the stars, the counts, the full board and the ending, stacked as
// ShowLayout does.
void ShowSolve(const platform::GameObject& dialog, const SolveResult& result);

}  // namespace board
