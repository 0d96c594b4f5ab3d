// The work behind the board's help buttons: a first hint's solver run on the stored levels where
// it is slowest and on made 12 x 12 levels, and an undo that rebuilds an 8 x 8 board from a log
// of N strokes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "board/hint_choice.h"
#include "levels/generator/band_maker.h"
#include "levels/table/level_table.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "services/pref_keys.h"

namespace {

// Stored levels 598 and 599 take the solver longest of all 600.
void BM_FirstHintOfLevel(benchmark::State& state) {
    const levels::LevelRecord& record = levels::AllLevels()[state.range(0) - 1];
    const levels::solver::Puzzle puzzle{record.size,
                                        {record.pairs.begin(), record.pairs.begin() + record.size}};
    const boardhint::BoardRecords empty{
        std::vector<std::vector<int>>(record.size),
        std::vector<int>(static_cast<std::size_t>(record.size * record.size + 1), -1)};
    for (auto _ : state)
        benchmark::DoNotOptimize(boardhint::NextHint(boardhint::SolutionsOf(puzzle), empty));
}
BENCHMARK(BM_FirstHintOfLevel)->Arg(598)->Arg(599)->Unit(benchmark::kMicrosecond);

// A first hint on made 12 x 12 levels of one band (argument: 0 easy ... 2 hard), seeds 1 to 100:
// the mean per level, and the worst level's time (counter worst_ms).
void BM_FirstHintOf12x12(benchmark::State& state) {
    constexpr int kSize = 12;
    std::vector<levels::solver::Puzzle> puzzles;
    for (int seed = 1; seed <= 100; ++seed) {
        puzzles.push_back({kSize, levels::generator::MakeBandLevel(
                                      kSize, static_cast<levels::generator::Band>(state.range(0)),
                                      static_cast<std::uint64_t>(seed))
                                      .pairs});
    }
    const boardhint::BoardRecords empty{
        std::vector<std::vector<int>>(puzzles.front().pairs.size()),
        std::vector<int>(static_cast<std::size_t>(kSize * kSize + 1), -1)};
    double worst = 0;
    for (auto _ : state) {
        for (const levels::solver::Puzzle& puzzle : puzzles) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(boardhint::NextHint(boardhint::SolutionsOf(puzzle), empty));
            worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["seconds_per_level"] = benchmark::Counter(
        static_cast<double>(puzzles.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FirstHintOf12x12)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Undo with N strokes in the log: each a drag across the board from a dot, cutting the paths of
// the strokes before it; the stroke taken back is drawn again between runs, untimed.
void BM_UndoAfterStrokes8x8(benchmark::State& state) {
    platform::headless::HeadlessHost host(1);
    game::Game game(host, {});
    game.Start();
    auto frame = [&] {
        game.RunFrame(1.0f / 60);
        game.Runtime().Input().pressedThisFrame = game.Runtime().Input().releasedThisFrame = false;
    };
    frame();
    ObjectController& registry = game.objects;
    registry.HomeScene.SetActive(false);
    registry.BoardObject.SetActive(true);
    registry.BoardScene.SetActive(true);
    game.Prefs().SetInt(prefkeys::kPackNo, 6);
    game.Prefs().SetInt(prefkeys::kDisplayLevelNo, 1);
    game.levels.SetLevel(levels::BandFirstLevel(8));
    game.levels.LoadLevel();
    frame();
    const auto& pairs = game.levels.GetDotPosition();
    auto at = [&](int box) {
        platform::Vec2 world = game.board.GetPosition(box);
        platform::Vec3 s = game.Runtime().MainCamera().WorldToScreenPoint({world.x, world.y, 0});
        return platform::Vec2{s.x, s.y};
    };
    // From a dot along its row, then down its column: long strokes that cross earlier ones.
    auto stroke = [&](int k) {
        int dot = pairs[k % pairs.size()][k % 2];
        int row = (dot - 1) / 8, column = (dot - 1) % 8;
        platform::InputState& input = game.Runtime().Input();
        input.position = at(dot);
        input.pressedThisFrame = input.held = true;
        frame();
        int step = column < 4 ? 1 : -1;
        for (int c = column + step; c >= 0 && c < 8; c += step) {
            input.position = at(row * 8 + c + 1);
            frame();
        }
        input.held = false;
        input.releasedThisFrame = true;
        frame();
    };
    const int strokes = static_cast<int>(state.range(0));
    for (int k = 0; k < strokes; ++k)
        stroke(k);
    for (auto _ : state) {
        game.board.Undo();
        state.PauseTiming();
        stroke(strokes - 1);
        state.ResumeTiming();
    }
    state.counters["strokes"] = strokes;
}
BENCHMARK(BM_UndoAfterStrokes8x8)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
