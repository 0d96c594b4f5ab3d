/*
 * Turns the game's state after a frame into lines of text, each written only when it differs from
 * the last one of its kind. AfterFrame builds every value afresh from the game, compares it with
 * the copy kept from earlier frames, and updates that copy as it writes. When several change in
 * one frame, their lines follow the order of the checks.
 */
#include "apps/dotlink/state_report.h"

#include <cmath>

#include "board/board_paths.h"
#include "scene/game.h"

namespace dotlink {

namespace {

// Strokes count only on a board at rest: while it slides in, its dots are not where a player
// sees them settle.
bool BoardTakesInput(game::Game& game) {
    const ObjectController& registry = game.objects;
    // The handle is tested first, so nothing is asked of an empty one; an empty WellPlayed counts
    // as not shown.
    return registry.BoardObject && registry.BoardObject.ActiveInHierarchy() &&
           registry.BoardObject.GetAnimator().GetInteger("Level") == 0 &&
           !game.board.levelComplete &&
           !(registry.WellPlayed && registry.WellPlayed.ActiveInHierarchy());
}

}  // namespace

void StateReport::AfterFrame(game::Game& game) {
    platform::Runtime& runtime = game.Runtime();
    const platform::InputState& input = runtime.Input();
    // Rounding hides movement within a pixel: 100.1 to 100.4 stays 100 and writes nothing.
    std::string pointer = std::to_string(std::lround(input.position.x)) + " " +
                          std::to_string(std::lround(input.position.y)) +
                          (input.held ? " held" : " free");
    if (platform::GameObject button = runtime.ButtonAt(input.position))
        pointer += " over " + button.Name();
    if (pointer != pointer_) {
        pointer_ = pointer;
        out_ << "dotlink: pointer " << pointer << std::endl;
    }
    std::string board = BoardTakesInput(game) ? "takes input" : "ignores input";
    if (board != board_) {
        board_ = board;
        out_ << "dotlink: board " << board << std::endl;
    }
    // The copy starts at -1, so a count of 0 is still reported on the first frame.
    if (game.board.MoveCount() != moves_) {
        moves_ = game.board.MoveCount();
        out_ << "dotlink: moves " << moves_ << std::endl;
    }
    if (game.board.KeyCursorBox() != cursor_) {
        cursor_ = game.board.KeyCursorBox();
        out_ << "dotlink: cursor " << cursor_ << std::endl;
    }
    std::string paths;
    for (const std::string& line : PathLines(game.board))
        paths += (paths.empty() ? "" : "; ") + line;
    // The stored text starts empty, so without this word a board with no paths would go unreported
    // at first.
    if (paths.empty()) paths = "none";
    if (paths != paths_) {
        paths_ = paths;
        out_ << "dotlink: paths " << paths << std::endl;
    }
    const platform::GameObject focused = runtime.FocusedButton();
    const std::string focus = focused ? focused.Name() : "none";
    if (focus != focus_) {
        focus_ = focus;
        out_ << "dotlink: focus " << focus << std::endl;
    }
}

}  // namespace dotlink
