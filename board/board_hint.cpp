// Hints: one colour's path as the solver proves it for the level on the board, drawn as a
// stroke from its first dot to its second, so it cuts what lies on its boxes as a stroke does
// and undo takes it back like any other.

#include <algorithm>

#include "board/BoardController.h"
#include "board/hint_choice.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using boardhistory::Phase;

namespace {

// The boxes >= 1 of a record, in slot order, a box equal to the one before it written once.
std::vector<int> RecordBoxes(const std::vector<int>& slots) {
    std::vector<int> boxes;
    for (int box : slots)
        if (box >= 1 && (boxes.empty() || boxes.back() != box)) boxes.push_back(box);
    return boxes;
}

}  // namespace

bool BoardController::CanHint() const {
    return TakesInput() && !strokes_.Open() && !solved_ &&
           GetRuntime().Prefs().GetInt(prefkeys::kTimeTrack) != 1;
}

void BoardController::Hint() {
    if (!CanHint()) return;
    // Solved from the level as it is on the board, stored or made, once per level.
    if (!solutionsFound_) {
        const LevelController& levels = Require(LevelController::_Instance);
        levels::solver::Puzzle puzzle{levels.GetTotalRow(), {}};
        for (const LevelController::Pair& pair : levels.GetDotPosition())
            puzzle.pairs.push_back({pair[0], pair[1]});
        solutions_ = boardhint::SolutionsOf(puzzle);
        solutionsFound_ = true;
    }

    boardhint::BoardRecords records;
    records.completed.resize(PermanantBoxOfLine.size());
    records.boxColour.assign(static_cast<std::size_t>(TotalRow * TotalColomn + 1), -1);
    for (const auto* store : {&TmpBoxOfLine, &PermanantBoxOfLine})
        for (std::size_t c = 0; c < store->size(); ++c) {
            if (!(*store)[c]) continue;
            std::vector<int> boxes = RecordBoxes(*(*store)[c]);
            for (int box : boxes)
                if (box < static_cast<int>(records.boxColour.size()))
                    records.boxColour[static_cast<std::size_t>(box)] = static_cast<int>(c);
            if (store == &PermanantBoxOfLine) records.completed[c] = std::move(boxes);
        }
    std::optional<boardhint::HintPath> hint = boardhint::NextHint(solutions_, records);
    if (!hint || hint->boxes.size() < 2) return;

    hintUsed_ = true;
    silent_ = true;
    platform::Scene& scene = GetRuntime().GetScene();
    const std::vector<int>& path = hint->boxes;
    auto frameOf = [](Phase phase, int box) {
        boardhistory::Frame frame;
        frame.Add({phase, box, true});
        return frame;
    };
    PlayFrame(frameOf(Phase::Press, path.front()));
    scene.ApplyDestructions();
    shadow_.EndFrame();
    for (std::size_t i = 1; i < path.size(); ++i) {
        PlayFrame(frameOf(Phase::Drag, path[i]));
        scene.ApplyDestructions();
        shadow_.EndFrame();
    }
    FinishStroke();
    ShowFeedback();
    silent_ = false;
    Require(AudioController::_Instance).PlayShortClick();
}
