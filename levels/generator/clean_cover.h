#pragma once

#include "levels/generator/cover_mutation.h"
#include "levels/generator/path_cover.h"
#include "levels/generator/random.h"

namespace levels::generator {

// A cover whose puzzle gives nothing away and leaves its paths little room to move: every path
// runs over three cells or more, and two cells of one path are neighbours only where the path
// steps from one to the other. A path that runs beside itself (a 2 x 2 block of one colour is
// the smallest case) can mostly be rerouted, so such covers are mostly not unique; and the two
// dots of a pair are never neighbours.
bool IsClean(int size, const PathCover& cover);

// The rows of the board as a cover of `pathCount` paths, size to 2 * size: the first
// pathCount - size rows cut in two. Clean when every piece has three cells or more.
PathCover RowCover(int size, int pathCount);

// One random change that keeps the cover clean: a path hands its end cell to a touching path end,
// or a path is cut in two while two touching paths are joined. False when the change tried did
// not apply or would not be clean (the cover is then unchanged). The change is made in place and
// taken back through `undo` when it is not clean, so the hundreds of changes a level takes copy
// only the paths they touch, into memory the caller keeps.
bool MutateCleanCover(int size, PathCover& cover, Random& random, CoverUndo& undo);

}  // namespace levels::generator
