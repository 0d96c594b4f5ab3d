#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "bench/board/allocation_counter.h"
#include "bench/board/window_like_host.h"
#include "bench/game_screens.h"
#include "platform/draw/damage.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/draw_packet.h"
#include "platform/headless/headless_host.h"
#include "platform/render/painter.h"
#include "platform/web/web_host.h"
#include "scene/game.h"

namespace {

using bench::Frames;
using bench::HoldDragFrame;
using bench::OpenMidPlay;
using bench::OpenScreen;

constexpr double kFrameBudgetNs = 1e9 / 60;
// The goals each figure is printed against (goal_* counters beside it).
constexpr double kWholeRepaintGoalPercent = 8;  // one thread, 1440 x 3120, any screen
constexpr double kAllocationsGoal = 0;          // a frame while dragging or idle

double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void ReportShare(benchmark::State& state, std::chrono::steady_clock::time_point begin) {
    double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    state.counters["percent_of_60Hz_frame"] =
        100.0 * ns / static_cast<double>(state.iterations()) / kFrameBudgetNs;
}

void ReportAllocations(benchmark::State& state, long before) {
    TraceAllocations(false);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["goal_allocs_per_frame"] = kAllocationsGoal;
}

// What the desktop window does each frame while a stroke is dragged on 8 x 8 (HoldDragFrame's
// drag): the game frame, the draw list, the damage and the damaged rectangles painted. Screen
// width and height are the arguments.
void BM_DragFrame8x8(benchmark::State& state) {
    platform::Screen screen{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    bench::WindowLikeHost host(3);
    game::Game game(host, {screen, {}});
    game.Start();
    std::vector<int> path = OpenMidPlay(game);
    if (path.size() < 3) {
        state.SkipWithError("no 8 x 8 solution");
        return;
    }
    platform::render::Painter painter(platform::render::FindFonts());
    platform::render::PixelBuffer frame;
    frame.Resize(screen.width, screen.height);
    platform::render::DamageTracker tracker;
    platform::render::DrawListBuilder builder;
    long i = 0;
    std::size_t made = 0;
    double damaged = 0;
    long paintAllocations = 0;  // the painter's share, apart from the game's
    auto frameOnce = [&] {
        HoldDragFrame(game, path, i++);
        const auto& commands = builder.Build(game.Runtime());
        made += builder.Made();
        const auto& damage = tracker.Update(commands, screen);
        for (const auto& r : damage)
            damaged += static_cast<double>(r.Area());
        const long beforePaint = AllocationCount();
        painter.Paint(commands, frame, damage);
        paintAllocations += AllocationCount() - beforePaint;
    };
    for (int warm = 0; warm < 120; ++warm)  // caches and pools grown
        frameOnce();
    damaged = 0;
    paintAllocations = 0;
    made = 0;
    const long allocations = AllocationCount();
    TraceAllocations(true);
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frameOnce();
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    ReportAllocations(state, allocations);  // first: the counters' own entries allocate
    state.counters["paint_allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(paintAllocations), benchmark::Counter::kAvgIterations);
    ReportShare(state, begin);
    state.counters["damaged_percent_of_screen"] =
        100.0 * damaged / static_cast<double>(state.iterations()) / (screen.width * screen.height);
    state.counters["records_made_per_frame"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragFrame8x8)->Args({1080, 1920})->Args({1440, 3120})->Unit(benchmark::kMicrosecond);

// The animated home screen as the window paints it, damage and all, at 1440 x 3120.
void BM_HomeFrame(benchmark::State& state) {
    platform::Screen screen{1440, 3120};
    platform::headless::HeadlessHost host(3);
    game::Game game(host, {screen, {}});
    game.Start();
    Frames(game, 60);
    platform::render::Painter painter(platform::render::FindFonts());
    platform::render::PixelBuffer frame;
    frame.Resize(screen.width, screen.height);
    platform::render::DamageTracker tracker;
    platform::render::DrawListBuilder builder;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Frames(game, 1);
        const auto& commands = builder.Build(game.Runtime());
        painter.Paint(commands, frame, tracker.Update(commands, screen));
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    ReportShare(state, begin);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond);

// A whole repaint (no damage known) of each screen at 1440 x 3120: what a screen change, a
// window expose or the first frame costs. Per-size assets (glyph runs, sprite masks) are warm,
// as they are after the first frame that showed them.
void BM_FullRepaint(benchmark::State& state) {
    platform::Screen screen{1440, 3120};
    platform::headless::HeadlessHost host(3);
    game::Game game(host, {screen, {}});
    game.Start();
    Frames(game, 60);
    if (!OpenScreen(game, state.range(0))) {
        state.SkipWithError("screen not reached");
        return;
    }
    platform::render::Painter painter(platform::render::FindFonts());
    painter.SetThreads(static_cast<int>(state.range(1)));
    platform::render::PixelBuffer frame;
    frame.Resize(screen.width, screen.height);
    std::vector<platform::render::DrawCommand> commands;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        platform::render::BuildDrawList(game.Runtime(), commands);
        painter.Paint(commands, frame);
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    ReportShare(state, begin);
    if (state.range(1) == 1) state.counters["goal_percent"] = kWholeRepaintGoalPercent;
    state.SetLabel(bench::ScreenName(state.range(0)));
}
// The second argument is the number of painting threads: one, two as on a two-core machine, four.
BENCHMARK(BM_FullRepaint)
    ->ArgNames({"screen", "threads"})
    ->ArgsProduct({benchmark::CreateDenseRange(bench::kHome, bench::kLastScreen, 1), {1, 2, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A frame of each screen with nothing touched, as the window runs it (game frame, draw list,
// damage, damaged rectangles painted), at 1080 x 1920: what being left open costs, and its heap
// allocations.
void BM_IdleFrame(benchmark::State& state) {
    platform::Screen screen{1080, 1920};
    bench::WindowLikeHost host(3);
    game::Game game(host, {screen, {}});
    game.Start();
    Frames(game, 60);
    if (!OpenScreen(game, state.range(0))) {
        state.SkipWithError("screen not reached");
        return;
    }
    platform::render::Painter painter(platform::render::FindFonts());
    platform::render::PixelBuffer frame;
    frame.Resize(screen.width, screen.height);
    platform::render::DamageTracker tracker;
    platform::render::DrawListBuilder builder;
    auto frameOnce = [&] {
        Frames(game, 1);
        const auto& commands = builder.Build(game.Runtime());
        painter.Paint(commands, frame, tracker.Update(commands, screen));
    };
    for (int i = 0; i < 120; ++i)  // caches and pools grown, as after a few seconds shown
        frameOnce();
    const long allocations = AllocationCount();
    TraceAllocations(true);
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frameOnce();
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    ReportAllocations(state, allocations);  // first: the counters' own entries allocate
    ReportShare(state, begin);
    state.SetLabel(bench::ScreenName(state.range(0)));
}
// Twenty seconds of each: a timed run stays within its minute.
BENCHMARK(BM_IdleFrame)
    ->ArgName("screen")
    ->DenseRange(bench::kHome, bench::kLastScreen, 1)
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);

// Building the draw list and painting one frame of an 8 x 8 board mid-play at 1080 x 1920.
void BM_DrawFrame8x8MidPlay(benchmark::State& state) {
    platform::headless::HeadlessHost host(3);
    game::Game game(host, {{1080, 1920}, {}});
    game.Start();
    OpenMidPlay(game);
    platform::render::Painter painter(platform::render::FindFonts());
    platform::render::PixelBuffer frame;
    frame.Resize(1080, 1920);
    std::vector<platform::render::DrawCommand> commands;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        platform::render::BuildDrawList(game.Runtime(), commands);
        painter.Paint(commands, frame);
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    state.counters["commands"] = static_cast<double>(commands.size());
    double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    state.counters["percent_of_60Hz_frame"] =
        100.0 * ns / static_cast<double>(state.iterations()) / kFrameBudgetNs;
    state.counters["peak_rss_MiB"] = PeakMemoryMiB();
}
BENCHMARK(BM_DrawFrame8x8MidPlay)->Unit(benchmark::kMillisecond);

// The browser's share of a frame on the C++ side: the draw list of an 8 x 8 board mid-play,
// what a whole-screen panel hides dropped, flattened for the page's painter.
void BM_WebPacket8x8MidPlay(benchmark::State& state) {
    platform::headless::HeadlessHost host(3);
    game::Game game(host, {{1170, 2532}, {}});
    game.Start();
    OpenMidPlay(game);
    std::vector<platform::render::DrawCommand> commands;
    platform::render::DrawPacket packet;
    for (auto _ : state) {
        platform::render::BuildDrawList(game.Runtime(), commands);
        platform::render::DropHidden(commands, {1170, 2532});
        packet.Fill(commands, {1170, 2532});
        benchmark::DoNotOptimize(packet.records.data());
    }
    state.counters["records"] = packet.Count();
    state.counters["text_bytes"] = static_cast<double>(packet.text.size());
}
BENCHMARK(BM_WebPacket8x8MidPlay)->Unit(benchmark::kMicrosecond);

// The browser's dragging frame on the C++ side, as the page runs it on 8 x 8 (the drag of
// BM_DragFrame8x8): the game frame and the host's rendering (the draw list, what a whole-screen
// panel hides dropped, the damage, the records flattened and listed per damaged rectangle),
// the page's canvas calls left out. Canvas width and height are the arguments: a 390 x 844
// phone at pixel ratio 3 and a 360 x 640 one at 2, as the browser report times them.
void BM_WebDragFrame8x8(benchmark::State& state) {
    platform::Screen screen{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    platform::web::WebHost host;
    host.SetScreen(screen);
    game::Game game(host, {screen, {}});
    game.Start();
    std::vector<int> path = OpenMidPlay(game);
    if (path.size() < 3) {
        state.SkipWithError("no 8 x 8 solution");
        return;
    }
    long i = 0;
    auto frameOnce = [&] { HoldDragFrame(game, path, i++); };
    for (int warm = 0; warm < 120; ++warm)
        frameOnce();
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        frameOnce();
    ReportShare(state, begin);
}
BENCHMARK(BM_WebDragFrame8x8)->Args({1170, 2532})->Args({720, 1280})->Unit(benchmark::kMicrosecond);

// From nothing to the first frame painted: fonts found and opened, the scene built, every
// start step run, one frame run and drawn (as the desktop game does, less the window).
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        platform::render::Painter painter(platform::render::FindFonts());
        platform::headless::HeadlessHost host(3);
        game::Game game(host, {{1080, 1920}, {}});
        game.Start();
        game.RunFrame(1.0f / 60);
        platform::render::PixelBuffer frame;
        frame.Resize(1080, 1920);
        painter.Paint(platform::render::BuildDrawList(game.Runtime()), frame);
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    state.counters["peak_rss_MiB"] = PeakMemoryMiB();
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
