/*
 * Serves glyphs from an open-addressed table keyed by face id and character, with their coverage
 * copied into one fixed block. A miss renders through the face and then asks for room; if refused,
 * the face's own glyph goes back uncached. Table and room are emptied together.
 */
#include "platform/render/text_glyphs.h"

#include <algorithm>
#include <cstring>

namespace platform::render {

GlyphCache::GlyphCache(int slots, std::size_t bytes)
    : entries_(static_cast<std::size_t>(slots)),
      bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(bytes)),
      room_(slots, bytes) {}

const Glyph& GlyphCache::Find(FontFace& face, char32_t character) {
    const std::size_t mask = entries_.size() - 1;
    // The mask wraps the probe only because the slot count is a power of two.
    std::size_t at = ((face.Id() * 0x9E3779B1u) ^ (character * 0x85EBCA77u)) & mask;
    for (;; at = (at + 1) & mask) {
        Entry& entry = entries_[at];
        if (entry.face == 0) break;
        if (entry.face == face.Id() && entry.character == character) return entry.glyph;
    }
    const Glyph& rendered = face.Find(character);
    const std::size_t size = static_cast<std::size_t>(rendered.width) * rendered.rows;
    std::size_t offset = 0;
    if (!room_.Take(size, offset)) return rendered;
    Glyph glyph = rendered;
    Entry& entry = entries_[at];
    entry.face = face.Id();
    entry.character = character;
    std::uint8_t* kept = bytes_.get() + offset;
    // The face's pitch may differ from the width, so rows are copied singly and packed, and the
    // pitch becomes the width.
    for (int y = 0; y < glyph.rows; ++y)
        std::memcpy(kept + static_cast<std::size_t>(y) * glyph.width,
                    glyph.coverage + static_cast<std::ptrdiff_t>(y) * glyph.pitch,
                    static_cast<std::size_t>(glyph.width));
    if (glyph.coverage) {
        glyph.coverage = kept;
        glyph.pitch = glyph.width;
    }
    entry.glyph = glyph;
    return entry.glyph;
}

void GlyphCache::ClearIfFull() {
    if (room_.ClearIfFull()) std::fill(entries_.begin(), entries_.end(), Entry{});
}

}  // namespace platform::render
