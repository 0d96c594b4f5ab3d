// Hints: one colour's path as the solver proves it for the level on the board, drawn as a
// stroke from its first dot to its second, so it cuts what lies on its boxes as a stroke does
// and undo takes it back like any other.

#include "board/BoardController.h"
#include "board/hint_choice.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using board::PointerPhase;

// Solved from the level as it is on the board, stored or made, once per level.
void BoardController::FindSolutions() {
    if (solutionsFound_) return;
    const LevelController& levels = Require(LevelController::_Instance);
    levels::solver::Puzzle puzzle{levels.GetTotalRow(), {}};
    for (const LevelController::Pair& pair : levels.GetDotPosition())
        puzzle.pairs.push_back({pair[0], pair[1]});
    solutions_ = boardhint::SolutionsOf(puzzle);
    solutionsFound_ = true;
}

bool BoardController::CanHint() const {
    return TakesInput() && !strokeOpen_ && !solved_ &&
           GetRuntime().Prefs().GetInt(prefkeys::kTimeTrack) != 1;
}

void BoardController::Hint() {
    if (!CanHint()) return;
    FindSolutions();

    boardhint::BoardRecords records;
    records.completed.resize(static_cast<std::size_t>(state_.ColourCount()));
    records.boxColour.assign(static_cast<std::size_t>(TotalRow * TotalColomn + 1), -1);
    for (board::PathView::Kind kind :
         {board::PathView::Kind::Unfinished, board::PathView::Kind::Completed})
        for (int c = 0; c < state_.ColourCount(); ++c) {
            board::PathView path = state_.Path(c);
            if (path.kind != kind) continue;
            for (int box : path.boxes)
                if (box < static_cast<int>(records.boxColour.size()))
                    records.boxColour[static_cast<std::size_t>(box)] = c;
            if (kind == board::PathView::Kind::Completed)
                records.completed[static_cast<std::size_t>(c)] = std::move(path.boxes);
        }
    std::optional<boardhint::HintPath> hint = boardhint::NextHint(solutions_, records);
    if (!hint || hint->boxes.size() < 2) return;

    hintUsed_ = true;
    silent_ = true;
    platform::Scene& scene = GetRuntime().GetScene();
    const std::vector<int>& path = hint->boxes;
    auto frameOf = [](PointerPhase phase, int box) {
        board::PointerFrame frame;
        frame.Add({phase, box, true});
        return frame;
    };
    // Each step is a frame of its own, whose removals take effect before the next.
    auto playFrame = [&](PointerPhase phase, int box) {
        PlayFrame(frameOf(phase, box));
        scene.ApplyDestructions();
        state_.EndFrame();
        ShowShapes();
    };
    playFrame(PointerPhase::Press, path.front());
    for (std::size_t i = 1; i < path.size(); ++i)
        playFrame(PointerPhase::Drag, path[i]);
    FinishStroke();
    ShowFeedback();
    silent_ = false;
    Require(AudioController::_Instance).PlayShortClick();
}
