/*
 * Pins down what Utf8At accepts: sequences at the limits of each length give their code point and
 * byte count, and malformed or missing bytes give length 0.
 */
#include "platform/core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Utf8At, WellFormedSequencesAtTheirEdges) {
    const struct {
        std::string bytes;
        char32_t code;
    } cases[] = {
        {"\x7f", 0x7f},
        {"\xc2\x80", 0x80},
        {"\xdf\xbf", 0x7ff},
        {"\xe0\xa0\x80", 0x800},
        {"\xed\x9f\xbf", 0xd7ff},
        {"\xee\x80\x80", 0xe000},
        {"\xef\xbf\xbf", 0xffff},
        {"\xf0\x90\x80\x80", 0x10000},
        {"\xf4\x8f\xbf\xbf", 0x10ffff},
    };
    for (const auto& c : cases) {
        // The letters on both sides show that decoding starts at the given offset and stops at the
        // sequence's end: for U+0080 the length is 2, although "b" follows.
        const std::string text = "a" + c.bytes + "b";
        const Utf8Character got = Utf8At(text, 1);
        EXPECT_EQ(got.code, c.code) << text;
        EXPECT_EQ(got.length, static_cast<int>(c.bytes.size())) << text;
    }
}

TEST(Utf8At, NoSequenceStartsAtABadByte) {
    const std::string cases[] = {
        "\x80",              // a continuation byte alone
        "\xc0\x80",          // overlong forms
        "\xc1\xbf",          //
        "\xe0\x9f\xbf",      //
        "\xf0\x8f\xbf\xbf",  //
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xf5\x80\x80\x80",  //
        "\xe2\x82",          // cut off by the end
        "\xe2\x41\x80",      // a plain byte where a continuation belongs
    };
    for (const std::string& text : cases)
        EXPECT_EQ(Utf8At(text, 0).length, 0) << testing::PrintToString(text);
    // Index 2 equals the size of "ab", so there is no byte left to decode.
    EXPECT_EQ(Utf8At("ab", 2).length, 0) << "past the end";
}

}  // namespace
}  // namespace platform
