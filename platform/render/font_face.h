#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
    // Where the rendered coverage (`rows` rows of `width`) lies.
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<std::uint8_t> coverage;
    // The unhinted advance in 1/64 pixels: glyphs are placed at fractional pens and their
    // images at whole pixels, so rounding each advance to a pixel would drift a text apart.
    std::int32_t advance = 0;
};

// A font file opened at one em size in pixels, with the line metrics text layout needs and the
// glyphs it has drawn so far.
class FontFace {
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

    // The glyph for a character; the face's "missing" glyph for one it lacks.
    const Glyph& Find(char32_t character);

private:
    const Glyph& Load(unsigned index);

    FT_FaceRec_* face_ = nullptr;
    int ascent_ = 0, height_ = 0, lineSkip_ = 0;
    std::map<char32_t, unsigned> indices_;
    std::map<unsigned, Glyph> glyphs_;
};

}  // namespace platform::render
