#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "levels/solver/solver.h"
#include "platform/draw/damage.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/draw_packet.h"
#include "platform/headless/headless_host.h"
#include "platform/render/painter.h"
#include "scene/game.h"
#include "scene/object_lookup.h"

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60;

double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void Frames(game::Game& game, int n) {
    for (int i = 0; i < n; ++i) {
        game.RunFrame(1.0f / 60);
        auto& input = game.Runtime().Input();
        input.pressedThisFrame = input.releasedThisFrame = false;
    }
}

void Pointer(game::Game& game, int box, bool press, bool release) {
    platform::Vec2 world = game.board.GetPosition(box);
    auto screen = game.Runtime().MainCamera().WorldToScreenPoint({world.x, world.y, 0});
    auto& input = game.Runtime().Input();
    input.position = {screen.x, screen.y};
    input.pressedThisFrame = press;
    input.releasedThisFrame = release;
    input.held = !release;
    Frames(game, 1);
}

// A tap on the named object, as a player makes it; false when it is not on the screen.
bool Tap(game::Game& game, const std::string& name) {
    std::string error;
    platform::GameObject object =
        scene::FindNamedObject(game.objects, game.Runtime().GetScene(), name, error);
    if (!object) return false;
    platform::Vec2 at = game.Runtime().ScreenRectOf(object).Centre();
    auto& input = game.Runtime().Input();
    input.position = at;
    input.pressedThisFrame = input.held = true;
    Frames(game, 1);
    input.held = false;
    input.releasedThisFrame = true;
    Frames(game, 1);
    return true;
}

// The first 8 x 8 level with every path but the last drawn, and a stroke held half way along
// the last one: the boxes of that path, or none when no solution was found.
std::vector<int> OpenMidPlay(game::Game& game) {
    game.objects.HomeScene.SetActive(false);
    game.objects.BoardObject.SetActive(true);
    game.objects.BoardScene.SetActive(true);
    game.levels.SetLevel(451);
    game.levels.LoadLevel();
    Frames(game, 2);
    levels::solver::Puzzle puzzle{game.board.TotalRow, {}};
    for (const auto& pair : game.levels.GetDotPosition())
        puzzle.pairs.push_back({pair[0], pair[1]});
    auto solution = levels::solver::FindSolution(puzzle, false);
    if (!solution) return {};
    for (std::size_t p = 0; p < solution->size(); ++p) {
        const std::vector<int>& path = (*solution)[p];
        bool last = p + 1 == solution->size();
        std::size_t end = last ? path.size() / 2 + 1 : path.size();
        Pointer(game, path[0], true, false);
        for (std::size_t i = 1; i < end; ++i)
            Pointer(game, path[i], false, !last && i + 1 == end);
    }
    return solution->back();
}

void ReportShare(benchmark::State& state, std::chrono::steady_clock::time_point begin) {
    double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    state.counters["percent_of_60Hz_frame"] =
        100.0 * ns / static_cast<double>(state.iterations()) / kFrameBudgetNs;
}

// What the desktop window does each frame while a stroke is dragged on 8 x 8 (the pointer
// stepping back and forth between two boxes, a few frames in each, moving within them): the
// game frame, the draw list, the damage and the damaged rectangles painted. Screen width and
// height are the arguments.
void BM_DragFrame8x8(benchmark::State& state) {
    platform::Screen screen{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    platform::headless::HeadlessHost host(3);
    game::Game game(host, {screen, {}});
    game.Start();
    std::vector<int> path = OpenMidPlay(game);
    if (path.size() < 3) {
        state.SkipWithError("no 8 x 8 solution");
        return;
    }
    std::size_t held = path.size() / 2;
    platform::render::Painter painter(platform::render::FindFonts());
    platform::render::PixelBuffer frame;
    frame.Resize(screen.width, screen.height);
    platform::render::DamageTracker tracker;
    std::vector<platform::render::DrawCommand> commands;
    long i = 0;
    double damaged = 0;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        long k = i++;
        int box = path[held + ((k / 4) % 2)];
        platform::Vec2 world = game.board.GetPosition(box);
        auto at = game.Runtime().MainCamera().WorldToScreenPoint({world.x, world.y, 0});
        auto& input = game.Runtime().Input();
        float wobble = static_cast<float>(k % 4) * 3.0f;
        input.position = {at.x + wobble, at.y - wobble};
        input.held = true;
        game.RunFrame(1.0f / 60);
        platform::render::BuildDrawList(game.Runtime(), commands);
        const auto& damage = tracker.Update(commands, screen);
        for (const auto& r : damage)
            damaged += static_cast<double>(r.Area());
        painter.Paint(commands, frame, damage);
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    ReportShare(state, begin);
    state.counters["damaged_percent_of_screen"] =
        100.0 * damaged / static_cast<double>(state.iterations()) / (screen.width * screen.height);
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
    std::vector<platform::render::DrawCommand> commands;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Frames(game, 1);
        platform::render::BuildDrawList(game.Runtime(), commands);
        painter.Paint(commands, frame, tracker.Update(commands, screen));
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    ReportShare(state, begin);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond);

// The screens a whole repaint is measured on, each reached as a player reaches it.
enum FullScreen {
    kHome,
    kLevelSelect,
    kBoardMidPlay,
    kPauseOverBoard,
    kTimedPage,
    kTimedRun,
    kEndlessPage,
    kEndlessBoard
};

// A tap, then frames enough for the slide or the count-down it starts to end.
bool TapAndSettle(game::Game& game, const std::string& name, int frames = 90) {
    if (!Tap(game, name)) return false;
    Frames(game, frames);
    return true;
}

bool OpenScreen(game::Game& game, long screen) {
    switch (screen) {
        case kHome:
            return true;
        case kLevelSelect:
            return TapAndSettle(game, "HomeScene/Easy");
        case kBoardMidPlay:
            return !OpenMidPlay(game).empty();
        case kTimedPage:
            return TapAndSettle(game, "HomeScene/Time Track");
        case kTimedRun:
            return TapAndSettle(game, "HomeScene/Time Track") &&
                   TapAndSettle(game, "TimeTrack/Start", 180);
        case kPauseOverBoard:  // the pause dialog over the timed run's board
            return TapAndSettle(game, "HomeScene/Time Track") &&
                   TapAndSettle(game, "TimeTrack/Start", 180) && TapAndSettle(game, "PlayPause");
        case kEndlessPage:
            return Tap(game, "HomeScene/Endless") && Tap(game, "Endless/7x7") &&
                   TapAndSettle(game, "Endless/Medium");
        case kEndlessBoard:
            return Tap(game, "HomeScene/Endless") && Tap(game, "Endless/7x7") &&
                   Tap(game, "Endless/Medium") && TapAndSettle(game, "Endless/Play");
    }
    return false;
}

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
}
// The second argument is the number of painting threads: one, two as on a two-core machine, four.
BENCHMARK(BM_FullRepaint)
    ->ArgNames({"screen", "threads"})
    ->ArgsProduct({benchmark::CreateDenseRange(kHome, kEndlessBoard, 1), {1, 2, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
