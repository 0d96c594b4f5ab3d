#pragma once

#include <array>

#include "levels/generator/path_cover.h"
#include "levels/generator/random.h"
#include "levels/solver/board_bits.h"

namespace levels::generator {

// What one change of a cover overwrote, enough to take it back: the paths it changed as they
// were, and the path it moved to the end. Kept on the stack or by the caller, so that taking
// back a change costs no allocation.
class CoverUndo {
public:
    void Clear();
    // Keeps path `index` as it is now; a path kept already in this change stays as first kept.
    void Keep(const PathCover& cover, int index);
    // The change moves path `index` to the end, behind the paths after it.
    void KeepMoveToEnd(int index) { movedToEnd_ = index; }
    // Puts the cover back as it was before the change.
    void Restore(PathCover& cover) const;

private:
    struct KeptPath {
        int index;
        int first;
        int length;
    };
    static constexpr int kMaxCells = solver::kMaxBoardSize * solver::kMaxBoardSize;
    std::array<KeptPath, 3> paths_;  // a change touches three paths at most
    int keptPaths_ = 0;
    std::array<int, kMaxCells> cells_;  // the kept paths are disjoint parts of the board
    int keptCells_ = 0;
    int movedToEnd_ = -1;
};

// Changes a path cover a little and keeps it a cover by the same number of paths of two cells or
// more: a path hands its end cell to a neighbouring path end, a path end bites back into its own
// path, or a path is cut in two while two touching paths are joined. Returns false when the
// chosen change did not apply (the cover is then unchanged). With `undo`, what the change
// overwrote is kept there (after undo->Clear()).
bool MutateCover(int size, PathCover& cover, Random& random, CoverUndo* undo = nullptr);

}  // namespace levels::generator
