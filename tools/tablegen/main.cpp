// Build step: turns the level table's text form into a C++ source with the records as constant
// data, so that the game reads no file at run time. A malformed table stops the build.

#include <cstdio>
#include <string>

#include "levels/table/level_tsv.h"
#include "levels/table/packed_level.h"
#include "tools/common/text_file.h"

namespace {

// One level as levels/table/packed_level.h stores it; the table's parser has checked every box
// against its board, and every stored board is small enough for a byte a box.
std::string PackedInitialiser(const levels::LevelRecord& record) {
    std::string text = "    {" + std::to_string(record.size) + ", {";
    for (std::size_t p = 0; p < record.pairs.size(); ++p) {
        const levels::Pair& pair = record.pairs[p];
        text +=
            (p == 0 ? "" : ", ") + std::to_string(pair.first) + ", " + std::to_string(pair.second);
    }
    return text + "}},\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tablegen TABLE.tsv OUTPUT.cpp NAME-IN-MESSAGES\n");
        return 2;
    }
    const std::string input = argv[1], output = argv[2], shownName = argv[3];
    const auto text = tools::ReadTextFile(input);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read the level table\n", shownName.c_str());
        return 1;
    }
    const levels::ParsedTable table = levels::ParseLevelTable(*text, shownName);
    if (!table.error.empty()) {
        std::fprintf(stderr, "%s\n", table.error.c_str());
        return 1;
    }
    std::string source =
        "// Generated from " + shownName + " by tablegen; edit the table, not this file.\n" +
        "#include \"levels/table/packed_level.h\"\n\n" + "namespace levels::detail {\n\n" +
        "extern const std::array<PackedLevel, kMaxLevel> kPackedLevels;\n" +
        "const std::array<PackedLevel, kMaxLevel> kPackedLevels = {{\n";
    for (const levels::LevelRecord& record : table.records)
        source += PackedInitialiser(record);
    source += "}};\n\n}  // namespace levels::detail\n";
    const std::string problem = tools::WriteTextFileAtomically(output, source);
    if (!problem.empty()) {
        std::fprintf(stderr, "tablegen: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
