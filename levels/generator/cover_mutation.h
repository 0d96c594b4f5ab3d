#pragma once

#include "levels/generator/path_cover.h"
#include "levels/generator/random.h"

namespace levels::generator {

// Changes a path cover a little and keeps it a cover by the same number of paths of two cells or
// more: a path hands its end cell to a neighbouring path end, a path end bites back into its own
// path, or a path is cut in two while two touching paths are joined. Returns false when the
// chosen change did not apply (the cover is then unchanged).
bool MutateCover(int size, PathCover& cover, Random& random);

}  // namespace levels::generator
