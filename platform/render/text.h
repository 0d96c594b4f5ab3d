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
#include "platform/render/text_masks.h"

namespace platform::render {

// The room the text painter's caches take once (GlyphCache, TextMaskCache). A long random
// session over every screen at 540 x 1170 keeps about 300 glyphs in 70 KiB and 170 masks in
// 0.45 MiB; a screen at 1440 x 3120 takes up to seven times the bytes.
struct TextRoom {
    int glyphSlots = 2048;
    std::size_t glyphBytes = std::size_t{2} << 20;
    int maskSlots = 1024;
    std::size_t maskBytes = std::size_t{4} << 20;
};

// Lays text out with FreeType from glyphs rendered once and kept, and keeps the whole masks
// of recent texts; a text whose mask finds no room is composed a part at a time, only where
// the target's clip shows it. A text never shown before costs no allocation, and every cache
// has fixed room.
class TextPainter {
public:
    // Throws std::runtime_error when a font cannot be opened.
    explicit TextPainter(FontFiles fonts, TextRoom room = {});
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
    // The mask composed whole and kept, or none when it finds no room.
    const TextMaskCache::Mask* Keep(const TextLayout& layout, const TextMaskCache::Key& key);
    // Blends the mask at each placement in turn, inside the target's clip: a kept one, or
    // one composed a part at a time.
    static void Blend(PixelBuffer& target, const TextMaskCache::Mask& mask,
                      std::span<const Placement> placements);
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
    TextMaskCache masks_;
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
