/*
 * Checks how text becomes a coverage mask and how unusable font files are reported. The layout
 * tests share one face of 40 pixels, opened once for the suite, and compare masks with one another
 * or with the face's own metrics, so no reference pictures are needed. Their results therefore
 * hold for whichever regular font is found. The last test stands apart from that fixture: it
 * builds painters on bad files and reads the exception's message.
 */
#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/render/fonts.h"
#include "platform/render/text.h"

namespace {

using platform::TextAlign;
using platform::render::CoverageMask;
using platform::render::FontEngine;
using platform::render::FontFace;
using platform::render::RasteriseText;

class TextLayoutTest : public ::testing::Test {
protected:
    // The engine comes first because the face is built from it; teardown deletes them in the
    // reverse order.
    static void SetUpTestSuite() {
        engine = new FontEngine;
        face = new FontFace(*engine, platform::render::FindFonts().regular, 40);
    }
    static void TearDownTestSuite() {
        delete face;
        delete engine;
    }
    static CoverageMask Text(const std::string& text, TextAlign align = TextAlign::Left) {
        return RasteriseText(*face, text, align);
    }
    // The first and last columns with ink in rows [top, bottom); (width, -1) for none.
    static std::pair<int, int> Ink(const CoverageMask& mask, int top, int bottom) {
        // These starting values lie outside the columns, so the first inked pixel replaces both,
        // and they are returned unchanged when the rows are blank.
        int first = mask.width, last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < mask.width; ++x)
                if (mask.alpha[static_cast<std::size_t>(y) * mask.width + x] > 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
    static FontEngine* engine;
    static FontFace* face;
};
FontEngine* TextLayoutTest::engine = nullptr;
FontFace* TextLayoutTest::face = nullptr;

TEST_F(TextLayoutTest, LinesBreakAtNewlinesOnlyEachALineSkipBelowTheOneBefore) {
    const int skip = face->LineSkip();
    CoverageMask one = Text("WWWW");
    CoverageMask two = Text("ii\nWWWW");
    ASSERT_GT(one.width, 0);
    EXPECT_EQ(two.width, one.width);  // as wide as the longest line
    EXPECT_EQ(two.height, one.height + skip);
    // The second line is the one-line text moved down by one line skip, pixel for pixel.
    for (int y = 0; y < one.height; ++y)
        for (int x = 0; x < one.width; ++x)
            ASSERT_EQ(two.alpha[static_cast<std::size_t>(y + skip) * two.width + x],
                      one.alpha[static_cast<std::size_t>(y) * one.width + x])
                << "at " << x << ", " << y;
    // Three lines lie two skips apart from first to last, even though the middle one has no ink.
    EXPECT_EQ(Text("ii\n\nWWWW").height, one.height + 2 * skip);  // a blank line counts
    EXPECT_EQ(Text("WWWW\n").height, one.height);                 // a closing break does not
    EXPECT_EQ(Text("WW WW").height, one.height);                  // spaces never break
}

TEST_F(TextLayoutTest, AShorterLineSitsAtItsAlignmentInTheLongestLinesWidth) {
    const int skip = face->LineSkip();
    const int wide = Text("WWWW").width, narrow = Text("ii").width;
    // With the widths more than 8 pixels apart, a line left at the wrong side cannot pass the edge
    // checks below.
    ASSERT_LT(narrow + 8, wide);
    // Rows 0 up to `skip` hold the short line alone, as the second line's mask begins at row
    // `skip`.
    auto [left, leftEnd] = Ink(Text("ii\nWWWW", TextAlign::Left), 0, skip);
    auto [centre, centreEnd] = Ink(Text("ii\nWWWW", TextAlign::Centre), 0, skip);
    auto [right, rightEnd] = Ink(Text("ii\nWWWW", TextAlign::Right), 0, skip);
    EXPECT_LE(left, 4);
    EXPECT_GE(rightEnd, wide - 5);
    EXPECT_NEAR((centre + centreEnd) / 2.0, wide / 2.0, 2.0);
    // The glyphs' side bearings cancel out in these differences, so they can be exact. The halves
    // are rounded down separately: widths 100 and 21 would give 50 - 10 = 40, where halving the
    // difference gives 39.
    EXPECT_EQ(centre - left, wide / 2 - narrow / 2);
    EXPECT_EQ(right - left, wide - narrow);
}

TEST_F(TextLayoutTest, SpacesTakeTheirAdvanceAndPensDoNotDriftWithTheText) {
    CoverageMask space = Text(" ");
    EXPECT_GT(space.width, 0);
    EXPECT_EQ(Ink(space, 0, space.height).second, -1);
    EXPECT_GT(Text("a ").width, Text("a").width);
    // Thirty glyphs at fractional pens span thirty advances, not thirty rounded ones.
    const double advance = face->Find(U'i').advance / 64.0;
    // Rounding must lose over 0.1 pixel a glyph, so that thirty rounded advances would be off by
    // more than 3 pixels and fail the tolerance of 1. An advance of 9.25, say, spans 277.5 pixels,
    // but 270 when rounded.
    ASSERT_GT(std::abs(advance - std::round(advance)), 0.1) << "pick a glyph of fractional width";
    EXPECT_NEAR(Text(std::string(30, 'i')).width, 30 * advance, 1.0);
}

TEST_F(TextLayoutTest, EachMalformedByteDrawsOneReplacementCharacter) {
    // U+FFFD in UTF-8. Bad bytes are replaced one by one, not a sequence at a time: the three
    // bytes of the surrogate give three marks, while the "(" after a lone lead byte is still drawn
    // as itself.
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string text, same;
    } cases[] = {
        {"stray bytes", "\xFF\xFE", replacement + replacement},
        {"a lead byte without its tail", "a\xC3(", "a" + replacement + "("},
        {"a sequence cut off at the end", "\xE2\x82", replacement + replacement},
        {"an overlong form", "\xC0\xAF", replacement + replacement},
        {"a surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
    };
    for (const Case& c : cases) {
        CoverageMask got = Text(c.text), want = Text(c.same);
        EXPECT_EQ(got.width, want.width) << c.what;
        EXPECT_EQ(got.alpha, want.alpha) << c.what;
    }
    EXPECT_EQ(Text("").width, 0);
}

TEST(Fonts, AFaceThatCannotBeOpenedIsNamedInOneLine) {
    auto folder = std::filesystem::temp_directory_path() / "dotlink-bad-fonts";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "empty.ttf").close();
    std::ofstream(folder / "text.ttf") << "not a font\n";
    // The second font is a good one, so the failure can come from the first path alone.
    const std::string good = platform::render::FindFonts().bold;
    for (const char* name : {"empty.ttf", "text.ttf", "missing.ttf"}) {
        const std::string file = (folder / name).string();
        try {
            // The constructor itself must throw; reaching the next line is the failure.
            platform::render::TextPainter painter({file, good});
            ADD_FAILURE() << file << " was opened as a font";
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            // `rfind` from position 0 tests for a prefix. What follows the colon is left open,
            // except that it may not break the line.
            EXPECT_EQ(message.rfind("text: cannot open font " + file + ": ", 0), 0u) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
