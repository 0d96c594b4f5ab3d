/*
 * Turns a path into level records in two steps, reading and then parsing, and stops with a message
 * at the first that fails; the caller's records change only when both succeed.
 */
#include "tools/common/table_file.h"

#include <cstdio>

#include "levels/table/level_tsv.h"
#include "tools/common/text_file.h"

namespace tools {

bool LoadTableFile(const std::string& path, std::vector<levels::LevelRecord>& records) {
    const auto text = ReadTextFile(path);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read the level table\n", path.c_str());
        return false;
    }
    levels::ParsedTable table = levels::ParseLevelTable(*text, path);
    if (!table.error.empty()) {
        std::fprintf(stderr, "%s\n", table.error.c_str());
        return false;
    }
    records = std::move(table.records);
    return true;
}

}  // namespace tools
