#include "platform/render/text_layout.h"

#include <algorithm>
#include <vector>

#include "platform/core/utf8.h"

namespace platform::render {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

int Floor(std::int64_t value26_6) {
    return static_cast<int>((value26_6 & -64) / 64);
}

// The characters of UTF-8 text in order. A byte that does not start a well-formed sequence
// becomes one replacement character, and decoding goes on at the next byte.
template <class Each>
void Decode(std::string_view text, Each each) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {  // most text, read at once
            each(static_cast<char32_t>(text[i++]));
            continue;
        }
        const Utf8Character c = Utf8At(text, i);
        each(c.length == 0 ? kReplacement : c.code);
        i += c.length == 0 ? 1 : static_cast<std::size_t>(c.length);
    }
}

// The lines of a text and their numbers. No sequence holds the byte '\n', so splitting the
// bytes splits the characters alike. A break at the very end starts no line of its own.
template <class Each>
void ForEachLine(std::string_view text, Each each) {
    int index = 0;
    for (std::size_t start = 0; start < text.size(); ++index) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            each(text.substr(start), index);
            return;
        }
        each(text.substr(start, end - start), index);
        start = end + 1;
    }
}

int LineCount(std::string_view text) {
    int count = 0;
    ForEachLine(text, [&](std::string_view, int) { ++count; });
    return count;
}

}  // namespace

// The box one line's glyphs need: ink and advances across, the face's height (or more, for
// glyphs reaching beyond it) down. `origin` is where the line's start lies in that box, for
// glyphs that reach left of the pen or above the ascent. `each` is shown every glyph at its
// pen (1/64 pixels from the line's start) as soon as it is found, while its coverage is valid.
using LineBox = TextLayout::LineBox;

namespace {

template <class Each>
LineBox Measure(const FontFace& face, GlyphSource& glyphs, std::string_view line, Each each) {
    int minX = 0, maxX = 0, minY = 0, maxY = face.Height();
    std::int64_t pen = 0;
    Decode(line, [&](char32_t c) {
        const Glyph& glyph = glyphs.Find(c);
        each(glyph, pen);
        int x = Floor(pen) + glyph.boxLeft, y = face.Ascent() - glyph.boxTop;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + glyph.boxWidth);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y + glyph.boxRows);
        pen += glyph.advance;
    });
    maxX = std::max(maxX, Floor(pen));  // a line of spaces has no ink, only advance
    return {maxX - minX, maxY - minY, -minX, -minY};
}

LineBox Measure(const FontFace& face, GlyphSource& glyphs, std::string_view line) {
    return Measure(face, glyphs, line, [](const Glyph&, std::int64_t) {});
}

// Or-s a glyph's coverage, its top-left at (x0, y0) in the mask, into the window's rows
// within `clip`.
void StampGlyph(const Glyph& glyph, int x0, int y0, const PixelRect& clip, const PixelRect& window,
                std::uint8_t* out, TextLayout::Span* spans) {
    const int fromX = std::max(clip.left, x0), toX = std::min(clip.right, x0 + glyph.width);
    const int fromY = std::max(clip.top, y0), toY = std::min(clip.bottom, y0 + glyph.rows);
    if (fromX >= toX) return;
    const int stride = window.right - window.left;
    for (int y = fromY; y < toY; ++y) {
        const std::uint8_t* source =
            glyph.coverage + static_cast<std::ptrdiff_t>(y - y0) * glyph.pitch + (fromX - x0);
        std::uint8_t* target =
            out + static_cast<std::ptrdiff_t>(y - window.top) * stride + (fromX - window.left);
        for (int x = 0; x < toX - fromX; ++x)
            target[x] |= source[x];
        TextLayout::Span& span = spans[y - window.top];
        span.from = std::min(span.from, fromX - window.left);
        span.to = std::max(span.to, toX - window.left);
    }
}

}  // namespace

TextLayout::TextLayout(const FontFace& face, GlyphSource& glyphs, std::string_view text,
                       TextAlign align)
    : face_(face), glyphs_(glyphs), text_(text), align_(align) {
    // The whole text measured as one line, breaks and all, sets the first line's height.
    const LineBox whole = Measure(face, glyphs, text);
    if (whole.width == 0) return;
    const int lines = LineCount(text);
    int width = whole.width;
    if (lines > 1) {
        width = 0;
        ForEachLine(text, [&](std::string_view line, int) {
            width = std::max(width, Measure(face, glyphs, line).width);
        });
    }
    if (width == 0) return;  // nothing but breaks
    if (text.find('\n') == std::string_view::npos) onlyLine_ = whole;
    const int lineSkip = face.LineSkip();
    width_ = width;
    height_ = std::max(whole.height, lineSkip) + lineSkip * (lines - 1);
}

void TextLayout::Stamp(PixelRect window, std::uint8_t* out, Span* spans) const {
    const PixelRect clip = Intersection(window, {0, 0, width_, height_});
    if (clip.Empty()) return;
    const int lineSkip = face_.LineSkip();
    ForEachLine(text_, [&](std::string_view text, int index) {
        const LineBox line = onlyLine_ ? *onlyLine_ : Measure(face_, glyphs_, text);
        // Centring halves both widths apart, which places lines of odd widths as they always were.
        const int shift = align_ == TextAlign::Right    ? width_ - line.width
                          : align_ == TextAlign::Centre ? width_ / 2 - line.width / 2
                                                        : 0;
        const int x0 = line.originX + std::max(0, shift);
        const int y0 = line.originY + index * lineSkip + face_.Ascent();
        Measure(face_, glyphs_, text, [&](const Glyph& glyph, std::int64_t pen) {
            if (glyph.coverage)
                StampGlyph(glyph, x0 + Floor(pen) + glyph.left, y0 - glyph.top, clip, window, out,
                           spans);
        });
    });
}

CoverageMask RasteriseText(FontFace& face, std::string_view text, TextAlign align) {
    CoverageMask mask;
    const TextLayout layout(face, face, text, align);
    if (layout.Width() == 0) return mask;
    mask.width = layout.Width();
    mask.height = layout.Height();
    mask.alpha.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
    std::vector<TextLayout::Span> spans(static_cast<std::size_t>(mask.height));
    layout.Stamp({0, 0, mask.width, mask.height}, mask.alpha.data(), spans.data());
    mask.FindRuns();
    return mask;
}

}  // namespace platform::render
