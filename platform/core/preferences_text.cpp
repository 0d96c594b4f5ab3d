/*
 * Turns a map of integer preferences into a checksummed text and back. Encoding builds the text
 * from top to bottom and takes the CRC just before adding the end line. Decoding runs through
 * Parse, which stops at the first damaged line and leaves the end line to CheckEndLine; a count or
 * checksum that disagrees travels beside the entries instead of as an error. The strict decoder
 * calls the tolerant one and turns that note into a failure. The size functions repeat the
 * encoder's layout as arithmetic, so the two must change together.
 */
#include "platform/core/preferences_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <variant>

namespace platform {

// The text, one entry per line, sorted by key:
//
//   dotlink-preferences 1
//   PackNo 3
//   Sound 1
//   end-of-preferences 2 9f3a61c0
//
// The last line gives the entry count and the CRC-32 (hex) of every byte before it, so a
// truncated or damaged file is told apart from a short one. '-' cannot occur in a key, so the
// first and last lines never read as entries.
namespace {

using Entries = PreferenceEntries;

constexpr std::string_view kHeader = "dotlink-preferences 1";
constexpr std::string_view kHeaderName = "dotlink-preferences";
constexpr std::string_view kTrailer = "end-of-preferences";

// Encode writes keys unchecked, so a map must hold only keys that pass here for its text to parse
// again. A space in a key would move the split between key and value.
bool IsValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Eight steps, low bit first, work out what one byte does to the checksum, so the loop
            // over the text needs one lookup per byte.
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    // The start value and this inversion cancel for an empty input, which gives 0.
    return crc ^ 0xFFFFFFFFu;
}

std::string Hex8(std::uint32_t value) {
    // Eight digits and the terminator. Small values keep their zeros, 0x1a giving "0000001a",
    // because CheckEndLine insists on eight digits.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Quotes a piece of a damaged line for a one-line message: control bytes escaped, long runs cut.
std::string Quoted(std::string_view text) {
    // Counts bytes of the input, not of the output: an escaped byte takes four characters.
    constexpr std::size_t kMaxShown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        // Unsigned, so that a byte above 0x7F prints as two hex digits and not as a sign-extended
        // value.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kMaxShown) out += "...";
    return out + "\"";
}

std::string Encode(const Entries& entries) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : entries) {
        text += key + ' ' + std::to_string(value) + '\n';
    }
    // Taken before the end line is added, so it covers the line feed of the last entry; Parse
    // checks the same range.
    const std::uint32_t crc = Crc32(text);
    text += std::string(kTrailer) + ' ' + std::to_string(entries.size()) + ' ' + Hex8(crc) + '\n';
    return text;
}

// Gives a value only when the whole text is one number that fits: "3x" stops before the end, and
// 99999999999 overflows an int. Leading zeros pass, so "007" reads as 7.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, int base = 10) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (ec != std::errc() || ptr != end || text.empty() || text.front() == '+') return {};
    return value;
}

struct ParseError {
    std::string what;
};

// A text whose lines all parse; `edited` says how its end line disagrees with them, when it does.
struct Parsed {
    Entries entries;
    // Empty when the end line agrees, which is what DecodePreferences tests.
    std::string edited;
};

// The end line: "<trailer> <count> <crc32 of every byte before it, 8 hex digits>". A count or
// checksum that disagrees is not damage by itself: it is what an edit by hand leaves.
std::optional<ParseError> CheckEndLine(std::string_view line, const std::string& at,
                                       std::size_t entryCount, std::string_view checked,
                                       std::string& edited) {
    // The caller has matched the first word, so the character skipped is the space. A line of the
    // trailer alone has none, and substr past its end would throw.
    const std::string_view rest =
        line.size() > kTrailer.size() ? line.substr(kTrailer.size() + 1) : std::string_view{};
    const std::size_t gap = rest.find(' ');
    // For "2 9f3a61c0" the gap is at 1 and the size is 10, leaving 10 - 1 - 1 = 8 digits.
    if (gap == std::string_view::npos || rest.size() - gap - 1 != 8) {
        return ParseError{at + "bad end line " + Quoted(line)};
    }
    const auto count = ParseNumber<std::size_t>(rest.substr(0, gap));
    const auto crc = ParseNumber<std::uint32_t>(rest.substr(gap + 1), 16);
    if (!count || !crc) return ParseError{at + "bad end line " + Quoted(line)};
    // Checked before the checksum, since an added or removed line upsets both and the count says
    // more.
    if (*count != entryCount) {
        edited = at + "end line counts " + std::to_string(*count) + " entries, found " +
                 std::to_string(entryCount);
        return std::nullopt;
    }
    const std::uint32_t actual = Crc32(checked);
    if (*crc != actual) {
        edited =
            "checksum mismatch: end line says " + Hex8(*crc) + ", contents give " + Hex8(actual);
    }
    return std::nullopt;
}

std::variant<Parsed, ParseError> Parse(std::string_view text) {
    if (text.empty()) return ParseError{"empty file"};
    Parsed parsed;
    Entries& entries = parsed.entries;
    std::size_t lineStart = 0;
    for (int lineNo = 1;; ++lineNo) {
        const std::string at = "line " + std::to_string(lineNo) + ": ";
        if (lineStart == text.size()) {
            return ParseError{"truncated: no end line after line " + std::to_string(lineNo - 1)};
        }
        const std::size_t lineEnd = text.find('\n', lineStart);
        // The last line needs its line feed too, so a text that lost only its final byte is
        // refused.
        if (lineEnd == std::string_view::npos) {
            return ParseError{"truncated: line " + std::to_string(lineNo) + " has no line end"};
        }
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        const std::size_t nextStart = lineEnd + 1;
        const std::size_t space = line.find(' ');
        const std::string_view first = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);

        if (lineNo == 1) {
            if (line == kHeader) {
                lineStart = nextStart;
                continue;
            }
            if (first == kHeaderName) return ParseError{at + "unsupported version " + Quoted(rest)};
            return ParseError{at + "not a preferences file, starts with " + Quoted(line)};
        }

        if (first == kTrailer) {
            // Nothing may follow the end line, as neither its count nor its checksum would cover
            // it.
            if (nextStart != text.size()) return ParseError{at + "text after the end line"};
            if (auto error = CheckEndLine(line, at, entries.size(), text.substr(0, lineStart),
                                          parsed.edited)) {
                return *error;
            }
            return parsed;
        }

        if (space == std::string_view::npos) {
            return ParseError{at + "expected \"key value\", found " + Quoted(line)};
        }
        if (!IsValidKey(first)) return ParseError{at + "bad key " + Quoted(first)};
        // The value is all that follows the first space, so a second space or a trailing blank
        // makes it bad.
        const auto value = ParseNumber<int>(rest);
        if (!value) return ParseError{at + "bad value " + Quoted(rest)};
        // Only duplicates are refused here. Lines out of order still parse, and the map sorts
        // them.
        if (!entries.emplace(first, *value).second) {
            return ParseError{at + "duplicate key " + Quoted(first)};
        }
        lineStart = nextStart;
    }
}

}  // namespace

std::string EncodePreferences(const PreferenceEntries& entries) {
    return Encode(entries);
}

// Sets `edited` on success and `error` on failure, leaving the other string as it was.
std::optional<PreferenceEntries> DecodeEditedPreferences(std::string_view text, std::string& error,
                                                         std::string& edited) {
    std::variant<Parsed, ParseError> parsed = Parse(text);
    if (auto* whole = std::get_if<Parsed>(&parsed)) {
        edited = whole->edited;
        return std::move(whole->entries);
    }
    error = std::get<ParseError>(parsed).what;
    return std::nullopt;
}

std::optional<PreferenceEntries> DecodePreferences(std::string_view text, std::string& error) {
    std::string edited;
    std::optional<PreferenceEntries> entries = DecodeEditedPreferences(text, error, edited);
    if (!entries || edited.empty()) return entries;
    error = edited;
    return std::nullopt;
}

bool IsPreferenceKey(std::string_view key) {
    return IsValidKey(key);
}

// The two extra bytes are the space and the line feed: "Sound 1" takes 5 + 1 + 1 + 1 = 8.
std::size_t PreferenceLineBytes(std::string_view key, int value) {
    return key.size() + 1 + std::to_string(value).size() + 1;
}

// For the two entries PackNo 3 and Sound 1, lineBytes is 9 + 8 = 17 and the total is 22 for the
// header line, 17, and 30 for the end line: 69.
std::size_t EncodedPreferencesSize(std::size_t entryCount, std::size_t lineBytes) {
    constexpr std::size_t kCrcDigits = 8;
    return kHeader.size() + 1 + lineBytes + kTrailer.size() + 1 +
           std::to_string(entryCount).size() + 1 + kCrcDigits + 1;
}

}  // namespace platform
