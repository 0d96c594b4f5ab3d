#pragma once

#include <string_view>

#include "platform/core/scene.h"
#include "platform/render/font_face.h"
#include "platform/render/shapes.h"

namespace platform::render {

// The coverage of a UTF-8 text in one face: lines broken at '\n' only, each aligned in the
// width of the longest, baselines one line skip apart, the first a font ascent below the top.
// The mask is as wide as the lines' ink and advances reach and as tall as the lines' boxes,
// so that callers centring it place every text alike. Overlapping glyphs keep the stronger
// bits of both (their coverage or-ed). Empty text gives an empty mask.
CoverageMask RasteriseText(FontFace& face, std::string_view text, TextAlign align);

}  // namespace platform::render
