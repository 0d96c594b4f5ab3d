#pragma once

#include <cstdint>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform::render {

// FreeType itself, started once for every face it opens.
class FontEngine {
public:
    // Throws std::runtime_error when FreeType cannot start.
    FontEngine();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;
    FT_LibraryRec_* Library() const { return library_; }

private:
    FT_LibraryRec_* library_ = nullptr;
};

// One glyph hinted and rendered at its face's size. Distances are whole pixels from the pen
// position on the baseline, y upward, except `advance`.
struct Glyph {
    // The box the glyph's outline reaches, which sizes a text's image.
    int boxLeft = 0, boxTop = 0, boxWidth = 0, boxRows = 0;
    // Where the rendered coverage (`rows` rows of `width`, `pitch` bytes apart) lies. The bytes
    // belong to whoever handed the glyph out, for as long as it says.
    int left = 0, top = 0, width = 0, rows = 0, pitch = 0;
    const std::uint8_t* coverage = nullptr;
    // The unhinted advance in 1/64 pixels: glyphs are placed at fractional pens and their
    // images at whole pixels, so rounding each advance to a pixel would drift a text apart.
    std::int32_t advance = 0;
};

// Where text layout gets its glyphs: rendered afresh or kept from before.
class GlyphSource {
public:
    // Valid until the source says otherwise.
    virtual const Glyph& Find(char32_t character) = 0;

protected:
    ~GlyphSource() = default;
};

// A font file opened at one em size in pixels, with the line metrics text layout needs.
class FontFace final : public GlyphSource {
public:
    // Throws std::runtime_error naming the file when it cannot be opened as a font.
    FontFace(const FontEngine& engine, const std::string& file, int pixels);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Whole pixels, rounded up: from the baseline to the top of the tallest glyphs, the
    // height from there to the lowest descent, and the distance between two lines' baselines.
    int Ascent() const { return ascent_; }
    int Height() const { return height_; }
    int LineSkip() const { return lineSkip_; }
    // Tells this face from every other opened in the process, reopened ones included.
    std::uint32_t Id() const { return id_; }

    // The glyph for a character (the face's "missing" glyph for one it lacks), rendered now.
    // It and its coverage (in the face's own glyph slot) are valid until the face renders
    // another.
    const Glyph& Find(char32_t character) override;

private:
    FT_FaceRec_* face_ = nullptr;
    int ascent_ = 0, height_ = 0, lineSkip_ = 0;
    std::uint32_t id_ = 0;
    Glyph rendered_;
};

}  // namespace platform::render
