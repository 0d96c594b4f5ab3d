// A frame while a stroke is dragged on 8 x 8, in time and heap allocations per frame, and the
// pointer-to-box hit test.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "allocation_counter.h"
#include "levels/solver/solver.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "services/pref_keys.h"
#include "window_like_host.h"

namespace {

constexpr int kFirst8x8Level = 451;

// The game with an 8 x 8 level open and the pointer under the benchmark's control.
struct DraggingGame {
    DraggingGame() : host(1), game(host, {}) {
        game.Start();
        Frame();
        ObjectController& registry = game.objects;
        registry.HomeScene.SetActive(false);
        registry.BoardObject.SetActive(true);
        registry.BoardScene.SetActive(true);
        game.Prefs().SetInt(prefkeys::kPackNo, 3);
        game.Prefs().SetInt(prefkeys::kDisplayLevelNo, 1);
        game.levels.SetLevel(kFirst8x8Level);
        game.levels.LoadLevel();
        Frame();
        // The longest path of a solution: a stroke that runs a long way before it ends.
        levels::solver::Puzzle puzzle{8, {}};
        for (const auto& pair : game.levels.GetDotPosition())
            puzzle.pairs.push_back({pair[0], pair[1]});
        levels::solver::Solution solution = levels::solver::FindSolution(puzzle).value();
        for (const auto& path : solution)
            if (path.size() > route.size()) route = path;
        for (int box : route) {
            platform::Vec2 world = game.board.GetPosition(box);
            platform::Vec3 screen =
                game.Runtime().MainCamera().WorldToScreenPoint({world.x, world.y, 0});
            points.push_back({screen.x, screen.y});
        }
    }

    void Frame() { game.RunFrame(1.0f / 60); }

    // The input of frame `i` of an endless cycle: press on the first dot, a few frames in each
    // box of the route (the pointer moves within a box more often than it enters one), release.
    static constexpr int kFramesPerBox = 4;
    long FramesPerStroke() const { return static_cast<long>(points.size()) * kFramesPerBox + 1; }
    void SetInput(long i) {
        long cycle = FramesPerStroke();
        long k = i % cycle;
        platform::InputState& input = game.Runtime().Input();
        input.pressedThisFrame = k == 0;
        input.releasedThisFrame = k == cycle - 1;
        input.held = !input.releasedThisFrame;
        platform::Vec2 at = points[std::min<long>(k / kFramesPerBox, points.size() - 1)];
        float wobble = static_cast<float>(k % kFramesPerBox) * 3.0f;
        input.position = {at.x + wobble, at.y - wobble};
    }

    bench::WindowLikeHost host;
    game::Game game;
    std::vector<int> route;
    std::vector<platform::Vec2> points;
};

// A whole game frame (every controller, timers, animations, the end of the frame) while a
// stroke is dragged along the route, pressed at its first dot and released at its end, again
// and again: each iteration is one frame, so nothing piles up from one to the next. With an
// argument, the board is restarted after that many strokes, as a player goes on to another
// level: its undo record and saved progress then grow no longer than before. Without one the
// level's record grows by every stroke, and so do the undo and the saved progress.
void BM_BoardStepWhileDragging8x8(benchmark::State& state) {
    DraggingGame g;
    const long strokesPerLevel = state.range(0);
    const long framesPerStroke = g.FramesPerStroke();
    long frame = 0;
    long restarts = 0, restartAllocations = 0;
    auto frameOnce = [&] {
        g.SetInput(frame);
        g.Frame();
        ++frame;
        if (strokesPerLevel > 0 && frame % (framesPerStroke * strokesPerLevel) == 0) {
            // A click between strokes, not a frame of one: counted apart.
            const long before = AllocationCount();
            g.game.board.Restart();
            restartAllocations += AllocationCount() - before;
            ++restarts;
        }
    };
    while (frame < 400 || (strokesPerLevel > 0 && frame < 3 * framesPerStroke * strokesPerLevel))
        frameOnce();  // pools and caches grown over a few strokes
    const long before = AllocationCount();
    restarts = restartAllocations = 0;
    TraceAllocations(true);
    for (auto _ : state)
        frameOnce();
    TraceAllocations(false);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before - restartAllocations),
                           benchmark::Counter::kAvgIterations);
    if (restarts > 0)
        state.counters["allocs_per_restart"] =
            static_cast<double>(restartAllocations) / static_cast<double>(restarts);
    state.counters["goal_allocs_per_frame"] = 0;
    state.counters["route_boxes"] = static_cast<double>(g.route.size());
}
BENCHMARK(BM_BoardStepWhileDragging8x8)->ArgName("strokes_per_level")->Arg(0)->Arg(8);

// The pointer held inside one box of a stroke in progress: the most common frame of a drag.
// Each iteration is a whole game frame, so its end-of-frame work is counted and nothing piles up.
void BM_BoardStepHeldInABox8x8(benchmark::State& state) {
    DraggingGame g;
    constexpr long kHeld = 9;  // pressed, then into the route's third box
    for (long i = 0; i <= kHeld; ++i) {
        g.SetInput(i);
        g.Frame();
    }
    long before = AllocationCount();
    for (auto _ : state) {
        g.SetInput(kHeld);
        g.Frame();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoardStepHeldInABox8x8);

// GetBoxNo over points spread across the screen, most of them on the board.
void BM_HitTest(benchmark::State& state) {
    DraggingGame g;
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> x(-50, 1130), y(300, 1620);
    std::vector<platform::Vec2> points(4096);
    for (auto& p : points)
        p = {x(rng), y(rng)};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.game.board.GetBoxNo(points[i]));
        i = (i + 1) & (points.size() - 1);
    }
}
BENCHMARK(BM_HitTest);

}  // namespace
