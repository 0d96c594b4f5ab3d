#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/core/scene.h"
#include "platform/render/font_face.h"
#include "platform/render/fonts.h"
#include "platform/render/shapes.h"
#include "platform/render/text_glyphs.h"
#include "platform/render/text_layout.h"

namespace platform::render {

// Lays text out with FreeType and paints it from glyphs rendered once and kept, composing
// only the part of a text's mask the target's clip shows: a text never shown before costs no
// allocation, and every cache has fixed room.
class TextPainter {
public:
    // Throws std::runtime_error when a font cannot be opened.
    explicit TextPainter(FontFiles fonts);
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Paints the text centred vertically in the box, aligned horizontally as asked; lines are
    // split at '\n'. `pixels` is the font's em size. The pixels are those of the text's whole
    // mask (RasteriseText) blended at its place.
    void Paint(PixelBuffer& target, const std::string& text, float pixels, bool bold,
               TextAlign align, Box box, Rgba8 color, bool shadow = false);

private:
    // Where one copy of the mask goes, its top-left pixel in the target.
    struct Placement {
        int x, y;
        Rgba8 color;
    };
    FontFace& Face(int pixels, bool bold);
    // Blends the mask at each placement in turn, inside the target's clip.
    void Blend(PixelBuffer& target, const TextLayout& layout,
               std::span<const Placement> placements);

    FontFiles files_;
    FontEngine engine_;
    // The faces of the sizes painted lately: a screen shows a few, and a size that comes back
    // after many others is opened again.
    struct FaceSlot {
        std::optional<FontFace> face;
        int pixels = 0;
        bool bold = false;
        std::uint64_t used = 0;
    };
    std::array<FaceSlot, 24> faces_;
    std::uint64_t uses_ = 0;
    GlyphCache glyphs_;
    // A part of a text's mask, composed for the pixels being painted, and the columns each of
    // its rows was stamped in. All zero between texts: a text clears only what it stamped.
    // Taken zeroed from the system, so only the rows texts reach are ever touched.
    struct FreeBytes {
        void operator()(std::uint8_t* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<std::uint8_t[], FreeBytes> window_;
    std::unique_ptr<TextLayout::Span[]> spans_;
};

}  // namespace platform::render
