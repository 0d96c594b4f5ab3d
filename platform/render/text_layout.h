#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/core/scene.h"
#include "platform/draw/damage.h"
#include "platform/render/font_face.h"
#include "platform/render/shapes.h"

namespace platform::render {

// A UTF-8 text laid out in one face, as a coverage mask it never stores: lines broken at '\n'
// only, each aligned in the width of the longest, baselines one line skip apart, the first a
// font ascent below the top. The mask is as wide as the lines' ink and advances reach and as
// tall as the lines' boxes, so that callers centring it place every text alike. Overlapping
// glyphs keep the stronger bits of both (their coverage or-ed). Empty text gives an empty mask.
// Keeps views of the face, the glyphs and the text.
class TextLayout {
public:
    TextLayout(const FontFace& face, GlyphSource& glyphs, std::string_view text, TextAlign align);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The box of one line's glyphs, and where the line starts in it.
    struct LineBox {
        int width = 0, height = 0;
        int originX = 0, originY = 0;
    };
    // The columns of a row a glyph was stamped into, from the window's left.
    struct Span {
        int from = std::numeric_limits<int>::max(), to = std::numeric_limits<int>::min();
    };
    // Or-s the mask's coverage within `window` (mask pixels, which may reach past the mask)
    // into `out`: rows of the window's width, zero outside the mask. Each row's span in
    // `spans` (as many as the window has rows) is widened over the columns stamped.
    void Stamp(PixelRect window, std::uint8_t* out, Span* spans) const;

private:
    const FontFace& face_;
    GlyphSource& glyphs_;
    std::string_view text_;
    TextAlign align_;
    int width_ = 0, height_ = 0;
    // A text without breaks is its one line, measured once.
    std::optional<LineBox> onlyLine_;
};

// The whole mask at once, with glyphs rendered afresh.
CoverageMask RasteriseText(FontFace& face, std::string_view text, TextAlign align);

}  // namespace platform::render
