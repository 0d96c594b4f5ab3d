// Checks a level table file against every rule of the table and prints what breaks. With
// --enumerate it also recounts every level's covering solutions by plain enumeration, which
// shares nothing with the fast solver's pruning.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "levels/generator/table_figures.h"
#include "levels/generator/table_rules.h"
#include "levels/solver/enumeration.h"
#include "tools/common/table_file.h"

namespace {

// Threads share one counter and take the next record number from it until the table runs out, so a
// slow level holds up only its own thread. The counts are judged after every thread has ended, in
// table order, so the messages come in the same order on each run.
std::vector<std::string> EnumerationBreaks(const std::vector<levels::LevelRecord>& records) {
    // Sized up front: each thread writes only the elements it claimed, so no lock is needed.
    std::vector<std::int64_t> counts(records.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < records.size(); i = next++) {
            const levels::LevelRecord& record = records[i];
            const levels::solver::Puzzle puzzle{
                record.size, {record.pairs.begin(), record.pairs.begin() + record.size}};
            counts[i] = levels::solver::CountByEnumeration(puzzle).covering;
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the number is unknown, and with no thread at all
    // every count would stay 0.
    const unsigned jobs = std::max(1U, std::thread::hardware_concurrency());
    for (unsigned j = 0; j < jobs; ++j)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();

    std::vector<std::string> breaks;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int level = records[i].level;
        const bool several = levels::generator::HasSeveralSolutions(level);
        // A level meant to have several solutions breaks at 0 or 1 and passes from 2 up; any other
        // level passes only at exactly 1, so both 0 and 2 break.
        if (several ? counts[i] < 2 : counts[i] != 1) {
            breaks.push_back("level " + std::to_string(level) + " has " +
                             std::to_string(counts[i]) + " covering solutions by enumeration");
        }
    }
    return breaks;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = "levels/levels.tsv";
    bool enumerate = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::printf(
                "usage: levelcheck [--enumerate] [TABLE.tsv]   (default levels/levels.tsv)\n"
                "Exits 0 when the table keeps every rule, 1 otherwise. --enumerate also\n"
                "recounts every level's covering solutions by plain enumeration (a minute).\n");
            return 0;
        } else if (arg == "--enumerate") {
            enumerate = true;
        } else if (!arg.empty() && arg[0] != '-') {
            path = arg;
        } else {
            std::fprintf(stderr, "levelcheck: unknown option '%s' (see --help)\n", arg.c_str());
            // Status 2 sets a bad command line apart from 1, which means a table that failed to
            // load or breaks a rule.
            return 2;
        }
    }
    std::vector<levels::LevelRecord> records;
    // LoadTableFile has already printed the reason.
    if (!tools::LoadTableFile(path, records)) return 1;
    const auto figures = levels::generator::MeasureTable(records);
    auto breaks = levels::generator::FindRuleBreaks(records, figures);
    if (enumerate) {
        const auto more = EnumerationBreaks(records);
        breaks.insert(breaks.end(), more.begin(), more.end());
    }
    for (const std::string& problem : breaks)
        std::printf("%s: %s\n", path.c_str(), problem.c_str());
    if (breaks.empty()) std::printf("%s: all rules hold\n", path.c_str());
    return breaks.empty() ? 0 : 1;
}
