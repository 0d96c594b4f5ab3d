#include "platform/render/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <atomic>
#include <stdexcept>
#include <string>

namespace platform::render {

namespace {

// Light hinting fits glyphs to the pixel grid vertically only, which keeps their shapes and
// widths true at the small sizes of labels.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// FreeType's own words for its errors, from the list its header expands as asked, with
// plainer ones for the two a player meets: a missing file and one that is no font.
std::string Describe(FT_Error error) {
    if (error == FT_Err_Cannot_Open_Resource) return "cannot read the file";
    if (error == FT_Err_Unknown_File_Format) return "not a font file";
    switch (error) {
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) \
    case e:                  \
        return s;
#define FT_ERROR_START_LIST
#define FT_ERROR_END_LIST
#include FT_ERRORS_H
    }
    return "FreeType error " + std::to_string(error);
}

// 26.6 fixed point to whole pixels.
int Floor(FT_Pos value) {
    return static_cast<int>((value & -64) / 64);
}
int Ceil(FT_Pos value) {
    return Floor(value + 63);
}

}  // namespace

FontEngine::FontEngine() {
    if (FT_Error error = FT_Init_FreeType(&library_))
        throw std::runtime_error("text: cannot start FreeType: " + Describe(error));
}

FontEngine::~FontEngine() {
    FT_Done_FreeType(library_);
}

FontFace::FontFace(const FontEngine& engine, const std::string& file, int pixels) {
    auto fail = [&](FT_Error error) {
        return std::runtime_error("text: cannot open font " + file + ": " + Describe(error));
    };
    if (FT_Error error = FT_New_Face(engine.Library(), file.c_str(), 0, &face_)) throw fail(error);
    FT_Error error = FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
    if (!error && !FT_IS_SCALABLE(face_)) error = FT_Err_Invalid_File_Format;
    if (!error) error = FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(pixels) * 64, 0, 0);
    if (error) {
        FT_Done_Face(face_);
        throw fail(error);
    }
    FT_Fixed scale = face_->size->metrics.y_scale;
    ascent_ = Ceil(FT_MulFix(face_->ascender, scale));
    height_ = Ceil(FT_MulFix(face_->ascender - face_->descender, scale));
    lineSkip_ = Ceil(FT_MulFix(face_->height, scale));
    static std::atomic<std::uint32_t> opened{0};
    id_ = ++opened;
}

FontFace::~FontFace() {
    FT_Done_Face(face_);
}

const Glyph& FontFace::Find(char32_t character) {
    Glyph& glyph = rendered_;
    glyph = {};
    const FT_UInt index = FT_Get_Char_Index(face_, character);
    // A glyph the face cannot draw stays blank rather than failing the whole text.
    if (FT_Load_Glyph(face_, index, kLoadFlags) != 0) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    // Loading sets the bitmap's place and size the renderer will use; a face that leaves them
    // unset gets them from the outline's metrics.
    glyph.boxLeft = slot->bitmap_left;
    glyph.boxTop = slot->bitmap_top;
    glyph.boxWidth = static_cast<int>(slot->bitmap.width);
    glyph.boxRows = static_cast<int>(slot->bitmap.rows);
    if (glyph.boxLeft == 0 && glyph.boxTop == 0 && glyph.boxWidth == 0 && glyph.boxRows == 0) {
        const FT_Glyph_Metrics& m = slot->metrics;
        glyph.boxLeft = Floor(m.horiBearingX);
        glyph.boxWidth = Ceil(m.horiBearingX + m.width) - glyph.boxLeft;
        glyph.boxTop = Floor(m.horiBearingY);
        glyph.boxRows = Ceil(m.height);
    }
    // The linear advance, 16.16 rounded to 26.6 through a float: the rounding text was always
    // laid out with, which keeps every text's pixels as they were.
    FT_Fixed advance = 0;
    FT_Get_Advance(face_, index, kLoadFlags, &advance);
    glyph.advance = static_cast<std::int32_t>(static_cast<float>(advance) + 512.0f) >> 10;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.pitch <= 0)
        return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.pitch = bitmap.pitch;
    glyph.coverage = bitmap.buffer;
    return glyph;
}

}  // namespace platform::render
