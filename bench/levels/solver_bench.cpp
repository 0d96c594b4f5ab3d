#include <benchmark/benchmark.h>

#include "levels/solver/solver.h"
#include "levels/table/level_table.h"

namespace {

using levels::solver::Puzzle;

std::vector<Puzzle> PuzzlesOfSize(int size) {
    std::vector<Puzzle> puzzles;
    for (const levels::LevelRecord& record : levels::AllLevels()) {
        if (size != 0 && record.size != size) continue;
        puzzles.push_back(
            {record.size, {record.pairs.begin(), record.pairs.begin() + record.size}});
    }
    return puzzles;
}

// Proves the capped count (one solution, or several) of every stored level; 0 = all sizes.
void BM_ProveCappedCounts(benchmark::State& state) {
    const std::vector<Puzzle> puzzles = PuzzlesOfSize(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const Puzzle& puzzle : puzzles) {
            benchmark::DoNotOptimize(levels::solver::CountCoveringSolutions(puzzle, 2));
        }
    }
    state.counters["levels"] = static_cast<double>(puzzles.size());
}
BENCHMARK(BM_ProveCappedCounts)
    ->Arg(0)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond);

// What the game's level check does: one covering solution of every stored level.
void BM_FindEverySolution(benchmark::State& state) {
    const std::vector<Puzzle> puzzles = PuzzlesOfSize(0);
    for (auto _ : state) {
        for (const Puzzle& puzzle : puzzles) {
            benchmark::DoNotOptimize(levels::solver::FindSolution(puzzle));
        }
    }
}
BENCHMARK(BM_FindEverySolution)->Unit(benchmark::kMillisecond);

void BM_DifficultyOfEveryLevel(benchmark::State& state) {
    const std::vector<Puzzle> puzzles = PuzzlesOfSize(0);
    for (auto _ : state) {
        for (const Puzzle& puzzle : puzzles) {
            benchmark::DoNotOptimize(levels::solver::Difficulty(puzzle));
        }
    }
}
BENCHMARK(BM_DifficultyOfEveryLevel)->Unit(benchmark::kMillisecond);

}  // namespace
