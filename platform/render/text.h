#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/scene.h"
#include "platform/render/font_face.h"
#include "platform/render/fonts.h"
#include "platform/render/shapes.h"

namespace platform::render {

// Lays text out with FreeType and keeps the coverage masks of recent texts, since a frame
// mostly repeats the texts of the frame before; each face keeps the glyphs it has drawn.
class TextPainter {
public:
    // Throws std::runtime_error when a font cannot be opened.
    explicit TextPainter(FontFiles fonts);
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Paints the text centred vertically in the box, aligned horizontally as asked; lines are
    // split at '\n'. `pixels` is the font's em size.
    void Paint(PixelBuffer& target, const std::string& text, float pixels, bool bold,
               TextAlign align, Box box, Rgba8 color, bool shadow = false);

    using Mask = CoverageMask;
    const Mask& Layout(const std::string& text, int pixels, bool bold, TextAlign align);

private:
    FontFace& Face(int pixels, bool bold);

    FontFiles files_;
    FontEngine engine_;
    std::map<std::pair<int, bool>, std::unique_ptr<FontFace>> faces_;
    struct Key {
        std::string text;
        int pixels;
        bool bold;
        TextAlign align;
        friend bool operator<(const Key& a, const Key& b) {
            if (a.pixels != b.pixels) return a.pixels < b.pixels;
            if (a.bold != b.bold) return a.bold < b.bold;
            if (a.align != b.align) return a.align < b.align;
            return a.text < b.text;
        }
    };
    std::map<Key, Mask> masks_;
};

}  // namespace platform::render
