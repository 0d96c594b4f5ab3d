// The level table reader over any text: a table it accepts formats back to the same text, and
// a refusal names the file and line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "levels/table/level_tsv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    levels::ParsedTable table = levels::ParseLevelTable(text, "fuzz.tsv");
    if (!table.error.empty()) {
        if (table.error.rfind("fuzz.tsv:", 0) != 0) std::abort();
        return 0;
    }
    levels::ParsedTable again =
        levels::ParseLevelTable(levels::FormatLevelTable(table.records), "fuzz.tsv");
    if (!again.error.empty() || again.records != table.records) std::abort();
    return 0;
}
