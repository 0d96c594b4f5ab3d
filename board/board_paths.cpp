/*
 * Formats a board state as text without changing it, leaving the state to choose each colour's
 * record and drop repeated boxes.
 */
#include "board/board_paths.h"

namespace {

// Each box brings its own leading space, so {1, 2} gives " 1 2" and an empty list adds nothing.
std::string BoxesText(const std::vector<int>& boxes) {
    std::string text;
    for (int box : boxes)
        text += " " + std::to_string(box);
    return text;
}

}  // namespace

std::vector<std::string> PathLines(const board::BoardState& state) {
    std::vector<std::string> lines;
    for (int c = 0; c < state.ColourCount(); ++c) {
        board::PathView path = state.Path(c);
        if (path.kind == board::PathView::Kind::None) continue;
        const char* kind =
            path.kind == board::PathView::Kind::Completed ? " completed" : " unfinished";
        lines.push_back("path " + std::to_string(c) + kind + BoxesText(path.boxes));
    }
    // The stroke's boxes are not yet in its colour's record: picking up path 0 over 1 2 3 at box 3
    // gives "path 0 unfinished 1 2", then "stroke 0 3".
    if (state.StrokeInProgress())
        lines.push_back("stroke " + std::to_string(state.StrokeColour()) +
                        BoxesText(state.StrokeBoxes()));
    return lines;
}
