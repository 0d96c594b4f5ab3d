// The text painter composes a text from glyphs kept in fixed room, whole into a mask it keeps or
// a clipped part at a time: its pixels must be those of the text's whole mask blended at its
// place, however the text is clipped or tiled, whichever glyphs and masks found room, and
// whichever faces were opened before.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/fonts.h"
#include "platform/render/text.h"
#include "platform/render/text_glyphs.h"
#include "platform/render/text_layout.h"

namespace {

using platform::TextAlign;
using platform::render::Box;
using platform::render::CoverageMask;
using platform::render::FontEngine;
using platform::render::FontFace;
using platform::render::PixelBuffer;
using platform::render::PixelRect;
using platform::render::Rgba8;

struct TextCase {
    std::string text;
    int pixels;
    bool bold;
    TextAlign align;
    bool shadow;
    Rgba8 color;
};

PixelBuffer Background(int width, int height) {
    PixelBuffer b;
    b.Resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = b.Row(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = 120;
            p[3] = 255;  // the painter's pictures are opaque
        }
    return b;
}

class TextPainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts = new platform::render::FontFiles(platform::render::FindFonts());
        engine = new FontEngine;
    }
    static void TearDownTestSuite() {
        delete engine;
        delete fonts;
    }

    // The whole mask, laid out afresh in a face of its own, blended where the text belongs:
    // centred vertically in the box and aligned across it, a shadow first when asked.
    static PixelBuffer Expected(const TextCase& c, Box box, PixelRect clip, int width, int height) {
        FontFace face(*engine, c.bold ? fonts->bold : fonts->regular, c.pixels);
        const CoverageMask mask = platform::render::RasteriseText(face, c.text, c.align);
        PixelBuffer b = Background(width, height);
        b.clip = clip;
        if (mask.width == 0) return b;
        const float left = c.align == TextAlign::Left ? box.left
                           : c.align == TextAlign::Right
                               ? box.right - mask.width
                               : (box.left + box.right - mask.width) * 0.5f;
        const int x0 = static_cast<int>(std::lround(left));
        const int y0 = static_cast<int>(std::lround((box.top + box.bottom - mask.height) * 0.5f));
        if (c.shadow) {
            const int offset = std::max(1, c.pixels / 16);
            platform::render::BlendMask(b, mask, x0 + offset / 2, y0 + offset,
                                        {0, 0, 0, static_cast<std::uint8_t>(c.color.a * 0.45f)});
        }
        platform::render::BlendMask(b, mask, x0, y0, c.color);
        return b;
    }

    static PixelBuffer Painted(platform::render::TextPainter& painter, const TextCase& c, Box box,
                               PixelRect clip, int width, int height) {
        PixelBuffer b = Background(width, height);
        b.clip = clip;
        painter.Paint(b, c.text, static_cast<float>(c.pixels), c.bold, c.align, box, c.color,
                      c.shadow);
        return b;
    }

    // The first differing pixel, or "" when the pictures are alike.
    static std::string Difference(const PixelBuffer& got, const PixelBuffer& want) {
        if (got.rgba == want.rgba) return "";
        for (int y = 0; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x)
                for (int k = 0; k < 4; ++k)
                    if (got.Pixel(x, y)[k] != want.Pixel(x, y)[k])
                        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                               ") channel " + std::to_string(k) + " is " +
                               std::to_string(got.Pixel(x, y)[k]) + ", not " +
                               std::to_string(want.Pixel(x, y)[k]);
        return "";
    }

    static platform::render::FontFiles* fonts;
    static FontEngine* engine;
};
platform::render::FontFiles* TextPainterTest::fonts = nullptr;
FontEngine* TextPainterTest::engine = nullptr;

TEST_F(TextPainterTest, PaintsTheWholeMaskAtItsPlaceHoweverItIsClipped) {
    const Rgba8 white{250, 245, 240, 255}, faint{255, 220, 40, 140};
    const TextCase texts[] = {
        {"Moves: 12", 40, false, TextAlign::Centre, false, white},
        {"Moves: 12", 40, true, TextAlign::Centre, false, white},  // the same text, bold
        {"ii\nWWWW\n", 31, true, TextAlign::Right, true, white},
        {"ii\nWWWW\n", 31, true, TextAlign::Left, true, white},  // its lines placed otherwise
        {"fi ff AV Ta \xE2\x9C\x93 \xC3\xA9\xFF", 23, false, TextAlign::Left, true, faint},
        {"Level 451\n\nBest 3", 13, true, TextAlign::Centre, true, faint},
        {"Wj|_gyp", 4, false, TextAlign::Left, false, white},
    };
    const int width = 420, height = 300;
    const Box box{-12.5f, 20.25f, 405.6f, 270.4f};
    // The whole picture, a painter's band through the text, a corner that cuts its left and
    // top off, and a clip beside it.
    const PixelRect clips[] = {
        {0, 0, width, height}, {0, 128, width, 192}, {63, 131, 201, 177}, {0, 0, width, 20}};
    // Masks kept whole, kept two at a time (the cache emptied again and again), and composed
    // a part at a time for want of room.
    struct Room {
        const char* what;
        platform::render::TextRoom room;
    } rooms[] = {{"masks kept", {}},
                 {"two masks kept", {.maskSlots = 4}},
                 {"no mask kept", {.maskBytes = 1}}};
    const TextCase large{"WWWWWWW", 400, true, TextAlign::Centre, true, white};
    const Box wide{0, 0, 3000, 700};
    const PixelBuffer largeWanted = Expected(large, wide, {0, 0, 3000, 700}, 3000, 700);
    for (const Room& room : rooms) {
        platform::render::TextPainter painter(*fonts, room.room);
        for (const PixelRect& clip : clips)
            for (const TextCase& c : texts) {
                std::string difference = Difference(Painted(painter, c, box, clip, width, height),
                                                    Expected(c, box, clip, width, height));
                EXPECT_EQ(difference, "") << room.what << ": \"" << c.text << "\" at " << c.pixels
                                          << " px, clip " << clip.left << ", " << clip.top;
            }
        // Large enough to be composed in several parts across and down when not kept.
        EXPECT_EQ(
            Difference(Painted(painter, large, wide, {0, 0, 3000, 700}, 3000, 700), largeWanted),
            "")
            << room.what;
    }
}

TEST_F(TextPainterTest, GlyphsThatFindNoRoomAreRenderedAfreshUntilTheCacheIsCleared) {
    FontFace face(*engine, fonts->regular, 40);
    const std::string text = "The quick brown fox\njumps over";
    const CoverageMask want = platform::render::RasteriseText(face, text, TextAlign::Centre);
    struct Room {
        const char* what;
        int slots;
        std::size_t bytes;
        int kept;
    } rooms[] = {
        {"too few glyphs", 16, 1 << 20, 8},  // kept at most half full
        {"too few bytes", 256, 2000, -1},
        {"room enough", 256, 1 << 20, 22},  // the distinct characters, the break too
    };
    for (const Room& room : rooms) {
        platform::render::GlyphCache cache(room.slots, room.bytes);
        platform::render::CachedGlyphs glyphs(cache, face);
        for (int pass = 0; pass < 2; ++pass) {
            const platform::render::TextLayout layout(face, glyphs, text, TextAlign::Centre);
            ASSERT_EQ(layout.Width(), want.width) << room.what;
            ASSERT_EQ(layout.Height(), want.height) << room.what;
            std::vector<std::uint8_t> got(want.alpha.size(), 0);
            std::vector<platform::render::TextLayout::Span> spans(
                static_cast<std::size_t>(want.height));
            layout.Stamp({0, 0, want.width, want.height}, got.data(), spans.data());
            EXPECT_EQ(got, want.alpha) << room.what << ", pass " << pass;
        }
        const bool full = room.kept != 22;
        if (room.kept >= 0) {
            EXPECT_EQ(cache.Kept(), room.kept) << room.what;
        }
        cache.ClearIfFull();
        EXPECT_EQ(cache.Kept() == 0, full) << room.what;
    }
}

TEST_F(TextPainterTest, SizesOpenedAgainAfterOthersTookTheirFacesPaintAsBefore) {
    // More sizes than the painter keeps faces for, twice over: a reopened face must never be
    // given the glyphs kept for the one it replaced.
    platform::render::TextPainter painter(*fonts);
    const PixelRect whole{0, 0, 300, 90};
    for (int round = 0; round < 2; ++round)
        for (int pixels = 10; pixels < 70; pixels += 2) {
            const TextCase c{"Best 12",       pixels, pixels % 4 == 0,
                             TextAlign::Left, false,  {255, 255, 255, 255}};
            const Box box{3, 0, 300, 90};
            EXPECT_EQ(Difference(Painted(painter, c, box, whole, 300, 90),
                                 Expected(c, box, whole, 300, 90)),
                      "")
                << pixels << " px, round " << round;
        }
}

}  // namespace
