#pragma once

// The game played as a player does, through every screen there is, stopping at each to let a
// test look at what it shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "levels/solver/solver.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "scene/object_lookup.h"

namespace screen_tour {

using platform::GameObject;

constexpr float kDt = 1.0f / 60;
// Longer than any slide, page turn or timed run the tour waits for.
constexpr float kPatience = 40;

class Tour {
public:
    // `look` is called at each screen the tour stops at, with a name for it.
    using Visit = std::function<void(game::Game& game, const std::string& screen)>;
    Tour(platform::Screen screen, Visit look)
        : screen_(screen), host_(1), game_(host_, {screen, {}}), look_(std::move(look)) {
        game_.Start();
        Frame();
    }

    game::Game& Game() { return game_; }
    platform::headless::HeadlessHost& Host() { return host_; }

    void Frame() {
        game_.RunFrame(kDt);
        platform::InputState& input = game_.Runtime().Input();
        input.pressedThisFrame = input.releasedThisFrame = false;
    }
    void Seconds(float s) {
        for (float t = 0; t < s; t += kDt)
            Frame();
    }
    template <class Done>
    bool WaitFor(Done done) {
        for (float t = 0; t < kPatience && !done(); t += kDt)
            Frame();
        return done();
    }

    GameObject Named(const std::string& name) {
        std::string error;
        GameObject found =
            scene::FindNamedObject(game_.objects, game_.Runtime().GetScene(), name, error);
        EXPECT_TRUE(found) << error;
        return found;
    }
    void Press(platform::Vec2 at) {
        platform::InputState& input = game_.Runtime().Input();
        input.position = at;
        input.pressedThisFrame = input.held = true;
        Frame();
    }
    void Move(platform::Vec2 at) {
        game_.Runtime().Input().position = at;
        Frame();
    }
    void Release(platform::Vec2 at) {
        platform::InputState& input = game_.Runtime().Input();
        input.position = at;
        input.held = false;
        input.releasedThisFrame = true;
        Frame();
    }
    void Tap(const std::string& name) {
        GameObject object = Named(name);
        if (!object) return;
        platform::Vec2 at = game_.Runtime().ScreenRectOf(object).Centre();
        Press(at);
        Release(at);
    }

    // One drag per pair along the solver's paths.
    bool SolveBoard() {
        const auto& dots = game_.levels.GetDotPosition();
        levels::solver::Puzzle puzzle{game_.levels.GetTotalRow(), {}};
        for (const auto& pair : dots)
            puzzle.pairs.push_back({pair[0], pair[1]});
        auto solution = levels::solver::FindSolution(puzzle);
        if (!solution) return false;
        for (const auto& path : *solution) {
            Press(BoxCentre(path.front()));
            for (std::size_t i = 1; i < path.size(); ++i)
                Move(BoxCentre(path[i]));
            Release(BoxCentre(path.back()));
        }
        return true;
    }

    void Look(const std::string& screen) { look_(game_, screen); }

private:
    platform::Vec2 BoxCentre(int box) {
        return scene::BoxCentreOnScreen(game_.board, game_.Runtime(), box)
            .value_or(platform::Vec2{});
    }

    platform::Screen screen_;
    platform::headless::HeadlessHost host_;
    game::Game game_;
    Visit look_;
};

// Home, every pack's level pages (levels marked both ways), a board and its result, the rating
// prompt, a timed run with its dialogs, endless, daily, the statistics and the settings: a fatal
// failure when a screen does not come up.
void TourEveryScreen(Tour& tour);

}  // namespace screen_tour
