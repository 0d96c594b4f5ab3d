#include "board/board_paths.h"

#include <algorithm>

namespace {

std::string BoxesText(const std::vector<int>& boxes) {
    std::string text;
    int last = 0;
    for (int box : boxes) {
        if (box < 1 || box == last) continue;
        text += " " + std::to_string(box);
        last = box;
    }
    return text;
}

}  // namespace

std::vector<std::string> PathLines(const BoardController& board) {
    BoardInspector view(board);
    std::vector<std::string> lines;
    const auto& completed = view.PermanantBoxOfLine();
    const auto& unfinished = view.TmpBoxOfLine();
    for (std::size_t i = 0; i < std::max(completed.size(), unfinished.size()); ++i) {
        std::string colour = std::to_string(i);
        if (i < completed.size() && completed[i])
            lines.push_back("path " + colour + " completed" + BoxesText(*completed[i]));
        if (i < unfinished.size() && unfinished[i])
            lines.push_back("path " + colour + " unfinished" + BoxesText(*unfinished[i]));
    }
    if (view.StrokeInProgress())
        lines.push_back("stroke " + std::to_string(board.GetColorIndex(view.LineColor())) +
                        BoxesText(*view.CurrentLineBoxNo()));
    return lines;
}
