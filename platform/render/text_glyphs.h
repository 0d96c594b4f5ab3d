#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/fixed_room.h"
#include "platform/render/font_face.h"

namespace platform::render {

// The glyphs text has been drawn with, each rendered once for its face and kept in room taken
// once: a frame's texts, new ones too, are laid out from glyphs drawn before, with no
// allocation. A glyph that finds no room is rendered again each time it is asked for (its
// coverage then in the face's slot) until ClearIfFull makes room.
class GlyphCache {
public:
    // Room for half of `slots` glyphs (a power of two: a table never more than half full
    // finds an entry in a probe or two) and `bytes` of their coverage, which is only touched
    // as glyphs fill it. A long session of every screen keeps a few hundred glyphs.
    GlyphCache(int slots, std::size_t bytes);
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph of `character` in `face`: its coverage stays valid until ClearIfFull empties
    // the cache, or, for a glyph that found no room, until the face renders another.
    const Glyph& Find(FontFace& face, char32_t character);
    // Forgets every glyph once one has found no room. Call it where no glyph handed out is
    // still in use: between texts.
    void ClearIfFull();
    // How many glyphs are kept (for tests).
    int Kept() const { return room_.Kept(); }

private:
    struct Entry {
        std::uint32_t face = 0;  // none: no face has id 0
        char32_t character = 0;
        Glyph glyph;  // its coverage in bytes_
    };
    std::vector<Entry> entries_;  // open addressing, kept at most half full
    std::unique_ptr<std::uint8_t[]> bytes_;
    FixedRoom room_;
};

// One face's glyphs through the cache, for text layout.
class CachedGlyphs final : public GlyphSource {
public:
    CachedGlyphs(GlyphCache& cache, FontFace& face) : cache_(cache), face_(face) {}
    const Glyph& Find(char32_t character) override { return cache_.Find(face_, character); }

private:
    GlyphCache& cache_;
    FontFace& face_;
};

}  // namespace platform::render
