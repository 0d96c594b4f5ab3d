// Checks a level table file against every rule of the table and prints what breaks.

#include <cstdio>
#include <string>

#include "levels/generator/table_figures.h"
#include "tools/common/table_file.h"

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "levels/levels.tsv";
    if (argc > 2 || path == "--help") {
        std::printf(
            "usage: levelcheck [TABLE.tsv]   (default levels/levels.tsv)\n"
            "Exits 0 when the table keeps every rule, 1 otherwise.\n");
        return argc > 2 ? 2 : 0;
    }
    std::vector<levels::LevelRecord> records;
    if (!tools::LoadTableFile(path, records)) return 1;
    const auto figures = levels::generator::MeasureTable(records);
    const auto breaks = levels::generator::FindRuleBreaks(records, figures);
    for (const std::string& problem : breaks)
        std::printf("%s: %s\n", path.c_str(), problem.c_str());
    if (breaks.empty()) std::printf("%s: all rules hold\n", path.c_str());
    return breaks.empty() ? 0 : 1;
}
