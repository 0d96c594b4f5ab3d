// The preferences decoder over any text: what it accepts encodes to a text that decodes to the
// same entries (the checksum's hex digits may be in either case), and a refusal always says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto entries = platform::DecodePreferences(text, error);
    if (!entries) {
        if (error.empty()) std::abort();
        return 0;
    }
    auto again = platform::DecodePreferences(platform::EncodePreferences(*entries), error);
    if (!again || *again != *entries) std::abort();
    return 0;
}
