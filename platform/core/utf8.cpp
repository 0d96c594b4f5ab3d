/*
 * Decodes a single character from UTF-8 bytes; a malformed or cut-off sequence comes back with
 * length 0, so the caller decides how to move on.
 */
#include "platform/core/utf8.h"

namespace platform {

Utf8Character Utf8At(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    if (at >= text.size()) return {};
    const unsigned lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    // The sequence's length, and the range its second byte must fall in.
    int length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return {};
    // These leads narrow the second byte: E0 and F0 shut out overlong forms, ED surrogates, and F4
    // codes past U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int k = 1; k < length; ++k) {
        // Past the text's end `byte` gives 0, below any allowed minimum, so a cut-off sequence
        // fails here.
        const unsigned follow = byte(at + static_cast<std::size_t>(k));
        if (follow < (k == 1 ? low : 0x80) || follow > (k == 1 ? high : 0xBF)) return {};
        code = (code << 6) | (follow & 0x3F);
    }
    return {code, length};
}

}  // namespace platform
