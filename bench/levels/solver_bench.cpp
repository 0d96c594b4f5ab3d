#include <benchmark/benchmark.h>

#include "levels/generator/path_cover.h"
#include "levels/generator/random.h"
#include "levels/solver/sized_search.h"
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

// Boards past 8 x 8, in two and three words: capped counts of puzzles cut from random path covers
// into the most pairs a search takes, each within a budget of nodes (some covers take far
// longer than the rest). Argument: the board size.
void BM_CountWideBoards(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    levels::generator::Random random(23);
    std::vector<Puzzle> puzzles;
    for (int i = 0; i < 20; ++i) {
        puzzles.push_back(levels::generator::PuzzleOf(
            size, levels::generator::RandomPathCover(size, 16, random)));
    }
    for (auto _ : state) {
        for (const Puzzle& puzzle : puzzles) {
            benchmark::DoNotOptimize(
                levels::solver::CountCoveringSolutionsWithin(puzzle, 2, 100000));
        }
    }
}
BENCHMARK(BM_CountWideBoards)
    ->DenseRange(9, levels::solver::kMaxBoardSize)
    ->Unit(benchmark::kMillisecond);

}  // namespace
