#include <benchmark/benchmark.h>

#include "platform/headless/headless_host.h"
#include "scene/game.h"

namespace {

// One frame with nothing to do: the home screen shown, no input, no timers.
void BM_IdleFrameOnHome(benchmark::State& state) {
    platform::headless::HeadlessHost host;
    game::Game game(host, {});
    game.Start();
    game.RunFrame(1.0f / 60);
    for (auto _ : state)
        game.RunFrame(1.0f / 60);
}
BENCHMARK(BM_IdleFrameOnHome);

// One frame with a level on the board and the pointer at rest.
void BM_IdleFrameOnBoard(benchmark::State& state) {
    platform::headless::HeadlessHost host;
    game::Game game(host, {});
    game.Start();
    game.objects.HomeScene.SetActive(false);
    game.objects.BoardObject.SetActive(true);
    game.objects.BoardScene.SetActive(true);
    game.levels.SetLevel(static_cast<int>(state.range(0)));
    game.levels.LoadLevel();
    game.RunFrame(1.0f / 60);
    for (auto _ : state)
        game.RunFrame(1.0f / 60);
}
BENCHMARK(BM_IdleFrameOnBoard)->Arg(1)->Arg(451);

}  // namespace
