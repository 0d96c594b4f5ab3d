#include "platform/render/text_layout.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/utf8.h"

namespace platform::render {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// UTF-8 to characters. A byte that does not start a well-formed sequence becomes one
// replacement character, and decoding goes on at the next byte.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = Utf8At(text, i);
        out.push_back(c.length == 0 ? kReplacement : c.code);
        i += c.length == 0 ? 1 : static_cast<std::size_t>(c.length);
    }
    return out;
}

int Floor(std::int64_t value26_6) {
    return static_cast<int>((value26_6 & -64) / 64);
}

struct PlacedGlyph {
    const Glyph* glyph;
    std::int64_t pen;  // 1/64 pixels from the line's start
};

// One line's glyphs at their pens, and the box they need: ink and advances across, the
// face's height (or more, for glyphs reaching beyond it) down. `origin` is where the line's
// start lies in that box, for glyphs that reach left of the pen or above the ascent.
struct Line {
    std::vector<PlacedGlyph> glyphs;
    int width = 0, height = 0;
    int originX = 0, originY = 0;
};

Line LayOut(FontFace& face, std::u32string_view characters) {
    Line line;
    int minX = 0, maxX = 0, minY = 0, maxY = face.Height();
    std::int64_t pen = 0;
    for (char32_t c : characters) {
        const Glyph& glyph = face.Find(c);
        line.glyphs.push_back({&glyph, pen});
        int x = Floor(pen) + glyph.boxLeft, y = face.Ascent() - glyph.boxTop;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + glyph.boxWidth);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y + glyph.boxRows);
        pen += glyph.advance;
    }
    maxX = std::max(maxX, Floor(pen));  // a line of spaces has no ink, only advance
    line.width = maxX - minX;
    line.height = maxY - minY;
    line.originX = -minX;
    line.originY = -minY;
    return line;
}

void Stamp(CoverageMask& mask, const Glyph& glyph, int x0, int y0) {
    int fromX = std::max(0, -x0), toX = std::min(glyph.width, mask.width - x0);
    int fromY = std::max(0, -y0), toY = std::min(glyph.rows, mask.height - y0);
    for (int y = fromY; y < toY; ++y) {
        const std::uint8_t* source =
            glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width;
        std::uint8_t* target =
            mask.alpha.data() + static_cast<std::size_t>(y0 + y) * mask.width + x0;
        for (int x = fromX; x < toX; ++x)
            target[x] |= source[x];
    }
}

}  // namespace

CoverageMask RasteriseText(FontFace& face, std::string_view text, TextAlign align) {
    CoverageMask mask;
    const std::u32string characters = Decode(text);
    // The whole text measured as one line, breaks and all, sets the first line's height.
    const Line whole = LayOut(face, characters);
    if (whole.width == 0) return mask;

    // A break at the very end starts no line of its own.
    std::vector<std::u32string_view> pieces;
    std::u32string_view rest = characters;
    while (!rest.empty()) {
        std::size_t end = rest.find(U'\n');
        pieces.push_back(rest.substr(0, end));
        rest = end == std::u32string_view::npos ? std::u32string_view() : rest.substr(end + 1);
    }
    std::vector<Line> lines;
    lines.reserve(pieces.size());
    for (std::u32string_view piece : pieces)
        lines.push_back(LayOut(face, piece));

    const int lineSkip = face.LineSkip();
    int width = whole.width;
    if (lines.size() > 1) {
        width = 0;
        for (const Line& line : lines)
            width = std::max(width, line.width);
    }
    const int height =
        std::max(whole.height, lineSkip) + lineSkip * static_cast<int>(lines.size() - 1);
    if (width == 0) return mask;  // nothing but breaks
    mask.width = width;
    mask.height = height;
    mask.alpha.assign(static_cast<std::size_t>(width) * height, 0);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Centring halves both widths apart, which places lines of odd widths as they always were.
        int shift = align == TextAlign::Right    ? width - line.width
                    : align == TextAlign::Centre ? width / 2 - line.width / 2
                                                 : 0;
        int x0 = line.originX + std::max(0, shift);
        int y0 = line.originY + static_cast<int>(i) * lineSkip + face.Ascent();
        for (const PlacedGlyph& placed : line.glyphs)
            Stamp(mask, *placed.glyph, x0 + Floor(placed.pen) + placed.glyph->left,
                  y0 - placed.glyph->top);
    }
    mask.FindRuns();
    return mask;
}

}  // namespace platform::render
