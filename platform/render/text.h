#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
    };
    // Looked up by a view of the text: a frame's lookups copy no string.
    struct KeyView {
        std::string_view text;
        int pixels;
        bool bold;
        TextAlign align;
    };
    struct KeyLess {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.pixels, k.bold, k.align}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = View(a), y = View(b);
            if (x.pixels != y.pixels) return x.pixels < y.pixels;
            if (x.bold != y.bold) return x.bold < y.bold;
            if (x.align != y.align) return x.align < y.align;
            return x.text < y.text;
        }
    };
    std::map<Key, Mask, KeyLess> masks_;
};

}  // namespace platform::render
