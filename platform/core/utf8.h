#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The character whose UTF-8 sequence starts at `at`, and that sequence's length in bytes; length
// 0 when no well-formed sequence starts there (Unicode's table of them: no overlong forms, no
// surrogates, nothing past U+10FFFF, nothing cut off by the text's end).
struct Utf8Character {
    char32_t code = 0;
    int length = 0;
};
Utf8Character Utf8At(std::string_view text, std::size_t at);

}  // namespace platform
