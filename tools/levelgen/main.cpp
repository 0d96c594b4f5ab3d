// Regenerates the level table from a seed, or reports the figures of an existing table.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "levels/generator/puzzle_maker.h"
#include "levels/generator/table_builder.h"
#include "levels/generator/table_figures.h"
#include "levels/table/level_tsv.h"
#include "tools/common/table_file.h"
#include "tools/common/text_file.h"

namespace {

using levels::generator::Candidate;
using levels::generator::Goal;

// Pool sizes per band: the selection spreads its picks over each pool's difficulty range, so a
// bigger pool gives harder "Extreme" levels and easier "Easy" ones.
constexpr int kUniquePool = 2000;
// kHelp states both pool sizes as plain numbers, 2000 and 60, so a change to either constant must
// be made there too.
constexpr int kSeveralPool = 60;

constexpr const char* kHelp = R"(usage: levelgen [--seed N] [--out FILE] [--jobs N]
       levelgen --report [FILE]
       levelgen --help

Writes the 600-level table (default levels/levels.tsv) from a seed (default 1). The same seed
gives the same file byte for byte, whatever the number of jobs.

Method
  1. Puzzles. For every board size it makes 2000 puzzles with exactly one covering solution
     and 60 with exactly two. Each starts as a random Hamiltonian path of the board (mixed by
     backbite moves from a snake) cut into N pieces; the piece ends are the dots. The cover is
     then reshaped by small moves (a path hands its end cell to a touching path end, a path end
     bites back into its own path, a path is cut while two touching paths are joined), and a
     move is kept when the exact solution count, capped at 64, comes no further from the goal.
     Every puzzle is its own task with its own random stream, so threads do not change them.
  2. Selection. The fixed rows keep their numbers. The levels that must have several solutions
     take two-solution puzzles; level 3 takes the easiest puzzle joining boxes 24 and 25. The
     other levels get 0 to 3 pairs on neighbouring cells by a plan that makes the table's totals
     exact (395 such pairs in 309 levels), and within each count the picks are spread evenly
     over the pool's difficulty range. Repeats of a puzzle are skipped.
  3. Layout. In each band the picks fill the free levels in rising difficulty, so the medians
     climb from "Easy" through "Mix collection", the connect pack and "All in one" to
     "Extreme". Colour order is shuffled and exactly 138 pairs are stored larger box first.
  4. Check. The finished table is measured by the exact solver and written (atomically) only
     when it keeps every rule.

Difficulty (see levels/solver/solver.h): a solver applies every forced move and guesses only
when none is left; G = guesses over the proof of uniqueness, D = guesses on the branch that
finds the solution, W = guesses of a beginner who only sees path ends with one way on and
cells that can no longer be filled.
Figure = log2(1 + G) + 0.5 D + 0.25 log2(1 + W).

--report prints the invariant figures and the median difficulty of every pack segment of every
band for FILE (default levels/levels.tsv); --jobs sets the worker threads (default: all cores).
)";

// The defaults hold for whatever the command line leaves out. jobs is 0 only when --jobs was not
// given, since ParseOptions refuses a 0 from the user; main then goes by the number of cores.
struct Options {
    std::uint64_t seed = 1;
    std::string out = "levels/levels.tsv";
    int jobs = 0;
    bool report = false;
    std::string reportFile = "levels/levels.tsv";
};

// Accepts text that starts with a digit and is used up by strtoull: "12" passes, "12x" fails
// because parsing stops at the x, and an empty text fails the digit test. value is overwritten
// even when the result is false.
bool ParseCount(const char* text, const char* option, std::uint64_t& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    // The digit test is needed because strtoull itself skips leading spaces and takes a minus
    // sign, turning "-1" into the largest unsigned value.
    if (text[0] >= '0' && text[0] <= '9' && *end == '\0') return true;
    std::fprintf(stderr, "levelgen: %s wants a whole number, got '%s'\n", option, text);
    return false;
}

// Goes through the arguments from left to right; a branch that takes a value steps i past it, so
// the value is not read as an option itself. A repeated option overwrites the earlier one. On
// false the reason is already on stderr, and main exits with 2.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last fails its own test and drops to the final
        // else, hence "incomplete" in that message.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::fputs(kHelp, stdout);
            std::exit(0);
        } else if (arg == "--seed" && hasValue) {
            if (!ParseCount(argv[++i], "--seed", options.seed)) return false;
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--jobs" && hasValue) {
            std::uint64_t jobs = 0;
            if (!ParseCount(argv[++i], "--jobs", jobs)) return false;
            // Checked on the 64-bit value, before the cast to int, so a huge number cannot wrap
            // round into the range.
            if (jobs == 0 || jobs > 256) {
                std::fprintf(stderr, "levelgen: --jobs wants 1 to 256, got '%s'\n", argv[i]);
                return false;
            }
            options.jobs = static_cast<int>(jobs);
        } else if (arg == "--report") {
            options.report = true;
            // The file name is optional: "--report --jobs 4" keeps the default because the next
            // argument starts with a dash, while "--report a.tsv" takes a.tsv.
            if (hasValue && argv[i + 1][0] != '-') options.reportFile = argv[++i];
        } else {
            std::fprintf(stderr, "levelgen: unknown or incomplete option '%s' (see --help)\n",
                         arg.c_str());
            return false;
        }
    }
    return true;
}

// Runs `count` numbered tasks on `jobs` threads; results land in task order.
std::vector<Candidate> MakePool(int size, Goal goal, int count, std::uint64_t seed, int jobs,
                                const char* label) {
    // Has its full size before the threads start, so slots never move and each is written by one
    // thread only.
    std::vector<Candidate> pool(static_cast<std::size_t>(count));
    std::atomic<int> next{0}, done{0};
    const auto work = [&] {
        // Each task number is handed out once. The number, not the thread, goes into the
        // candidate's making and picks its slot, so it does not matter which thread gets it.
        for (int task = next++; task < count; task = next++) {
            pool[static_cast<std::size_t>(task)] = levels::generator::MakeCandidateForTask(
                size, goal, seed, static_cast<std::uint64_t>(task));
            // Counted after the candidate is stored, so done reaches count only when every slot is
            // filled.
            ++done;
        }
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back(work);
    // The calling thread looks ten times a second and prints when another tenth is reached: with a
    // count of 60, 5 done gives 50 / 60 = 0 and 6 done gives 1. The starting -1 also comes out as
    // 0, so nothing shows before the first tenth. count must be above 0, being the divisor.
    for (int shown = -1; shown < count;) {
        const int now = done.load();
        if (now * 10 / count != shown * 10 / count || now == count) {
            std::fprintf(stderr, "\r  %d x %d %s: %d / %d", size, size, label, now, count);
            std::fflush(stderr);
            shown = now;
            if (now == count) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The threads use this function's locals by reference, so they must end before it returns.
    for (std::thread& worker : workers)
        worker.join();
    std::fprintf(stderr, "\n");
    return pool;
}

// Measures an existing table and makes no puzzles. The result is the exit status: 1 for a table
// that cannot be loaded as well as for one that breaks a rule.
int Report(const std::string& path) {
    std::vector<levels::LevelRecord> records;
    if (!tools::LoadTableFile(path, records)) return 1;
    const auto figures = levels::generator::MeasureTable(records);
    std::fputs(levels::generator::FormatReport(figures).c_str(), stdout);
    const auto breaks = levels::generator::FindRuleBreaks(records, figures);
    std::printf("\n%s\n", breaks.empty() ? "all rules hold" : "rules broken:");
    for (const std::string& problem : breaks)
        std::printf("  %s\n", problem.c_str());
    return breaks.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (options.report) return Report(options.reportFile);
    const int jobs = options.jobs > 0
                         ? options.jobs
                         : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    const auto start = std::chrono::steady_clock::now();
    std::fprintf(stderr, "levelgen: seed %llu, %d jobs\n",
                 static_cast<unsigned long long>(options.seed), jobs);
    levels::generator::CandidatePools pools;
    // Pools are made one after another; the threads share the work only within a pool.
    for (std::size_t band = 0; band < levels::generator::kStoredBands; ++band) {
        const int size = levels::StoredBandSize(static_cast<int>(band));
        pools.unique[band] =
            MakePool(size, Goal::kUniqueSolution, kUniquePool, options.seed, jobs, "unique");
        pools.several[band] =
            MakePool(size, Goal::kSeveralSolutions, kSeveralPool, options.seed, jobs, "several");
    }
    std::fprintf(stderr, "  building the table\n");
    const levels::generator::BuiltTable table = levels::generator::BuildTable(pools, options.seed);
    if (!table.error.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", table.error.c_str());
        return 1;
    }
    std::fprintf(stderr, "  checking the table\n");
    const auto figures = levels::generator::MeasureTable(table.records);
    const auto breaks = levels::generator::FindRuleBreaks(table.records, figures);
    // A table that breaks a rule is never written: its figures and problems go to stderr, and the
    // file at options.out stays as it was.
    if (!breaks.empty()) {
        std::fputs(levels::generator::FormatReport(figures).c_str(), stderr);
        for (const std::string& problem : breaks)
            std::fprintf(stderr, "levelgen: %s\n", problem.c_str());
        return 1;
    }
    const std::string problem =
        tools::WriteTextFileAtomically(options.out, levels::FormatLevelTable(table.records));
    if (!problem.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", problem.c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "levelgen: wrote %s in %.1f s\n", options.out.c_str(), seconds);
    return 0;
}
