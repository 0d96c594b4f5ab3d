// The desktop game: an SDL2 window running the whole game.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <system_error>

#include "apps/dotlink/options.h"
#include "apps/dotlink/state_report.h"
#include "apps/dotlink/window_memory.h"
#include "platform/sdl/desktop_identity.h"
#include "platform/sdl/sdl_host.h"
#include "scene/game.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A frame that took longer (a dragged window, a paused machine) counts as this long, so the
// game's clocks do not jump.
constexpr float kLongestFrame = 0.1f;

int Fail(const std::string& message) {
    std::cerr << "dotlink: " << message << "\n";
    return 1;
}

bool EnvironmentFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && *value && std::string(value) != "0";
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    // DOTLINK_REPORT_START=1 prints how long the window took to show its first pixels.
    bool reportStart = EnvironmentFlag("DOTLINK_REPORT_START");
    // DOTLINK_REPORT_STATE=1 prints what a test driving the window waits for.
    std::optional<dotlink::StateReport> stateReport;
    if (EnvironmentFlag("DOTLINK_REPORT_STATE")) stateReport.emplace(std::cout);
    std::string error;
    auto options = dotlink::ParseOptions(argc, argv, error);
    if (!options) {
        Fail(error);
        return cli::kBadUsage;
    }
    if (options->help || options->version) {
        std::cout << (options->help ? dotlink::Usage()
                                    : std::string("dotlink ") + cli::Version() + "\n");
        return 0;
    }
    std::filesystem::path data =
        options->dataDir.empty() ? dotlink::DefaultDataDir() : options->dataDir;
    if (data.empty()) return Fail("no data folder: set HOME or XDG_DATA_HOME, or use --data-dir");

    try {
        platform::sdl::NameWindowsAfter(DOTLINK_APP_ID);
        platform::sdl::SdlHost host({"dotlink"});
        // Only once the window is open: a game that cannot start leaves no folder behind.
        std::error_code made;
        std::filesystem::create_directories(data, made);
        if (made)
            return Fail("cannot create the data folder " + data.string() + ": " + made.message());
        game::Game game(host, {host.GameScreen(), data});
        // The remembered place is in the game's preferences, read with the game. The scene is
        // built for the screen the placed window will show before the window maps, and the
        // window appears with that screen's background, not black while the game starts.
        host.PlaceWindow(dotlink::RememberedWindow(game.Prefs()), options->window);
        game.Runtime().GetScreen() = host.GameScreen();
        game.Start();
        host.ShowWindow(game.Runtime());
        if (reportStart) {
            std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - launched;
            std::cerr << "dotlink: first pixels shown " << took.count() << " ms after start\n";
        }
        // Nothing plays before the first frame, and opening the device takes milliseconds the
        // window's first pixels need not wait for.
        host.OpenAudio();
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        while (host.PollInput(game.Runtime())) {
            // Written once the player lets go of the window, not every frame of a drag; the
            // store writes the file at the end of the frame.
            if (auto moved = host.MovedWindow()) dotlink::RememberWindow(game.Prefs(), *moved);
            Uint64 now = SDL_GetPerformanceCounter();
            float elapsed = static_cast<float>((now - last) / frequency);
            last = now;
            game.RunFrame(std::min(std::max(elapsed, kFrameSeconds * 0.5f), kLongestFrame));
            if (stateReport) stateReport->AfterFrame(game);
            if (host.QuitRequested()) break;
            // Without vertical sync (a virtual display) the loop would spin: keep to ~60 Hz.
            double spent = (SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < kFrameSeconds)
                SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
        }
        // Quitting in the middle of a drag still keeps where it got to; the store writes it as
        // the game closes.
        if (auto moved = host.MovedWindow(true)) dotlink::RememberWindow(game.Prefs(), *moved);
        // A window closed mid-level keeps the board in progress too.
        game.board.SaveProgressNow();
        game.Prefs().Close();
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
    return 0;
}
