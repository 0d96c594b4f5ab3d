#pragma once

// The stored text form of a set of preference entries, the same for every persistent store: a
// header, sorted "key value" lines and an end line with the entry count and a CRC-32.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using PreferenceEntries = std::map<std::string, int, std::less<>>;

// The largest stored text, for reading and writing alike: a larger file is damage, and an entry
// that would make the text larger is refused.
inline constexpr std::size_t kMaxPreferencesBytes = 1 << 20;

std::string EncodePreferences(const PreferenceEntries& entries);
// The entries of a stored text; empty, with `error` saying what is wrong, when it is damaged.
std::optional<PreferenceEntries> DecodePreferences(std::string_view text, std::string& error);
// As DecodePreferences, but a text edited by hand is taken too: every line parses and only the
// end line's entry count or checksum disagrees with them. `edited` then says how (else empty).
std::optional<PreferenceEntries> DecodeEditedPreferences(std::string_view text, std::string& error,
                                                         std::string& edited);

// A key is ASCII letters and digits, at least one.
bool IsPreferenceKey(std::string_view key);
// The bytes of an entry's line in the text, and of the whole text of `entryCount` entries
// whose lines take `lineBytes`: what a store adds up to keep within kMaxPreferencesBytes.
std::size_t PreferenceLineBytes(std::string_view key, int value);
std::size_t EncodedPreferencesSize(std::size_t entryCount, std::size_t lineBytes);

}  // namespace platform
