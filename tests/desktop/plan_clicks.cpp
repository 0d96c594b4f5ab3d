// Plans the mouse actions of the desktop test: plays the same game headless on a screen of the
// window's size and prints, in window coordinates (top-left origin), where a player clicks to
// choose "Easy" and open level 1 (with the name of the button that must be there), and the box
// centres of each path of a solution, the first path drawn and taken back twice before, with
// Ctrl+Z and with R (each key with the move count it must leave):
//   click X Y BUTTON
//   drag X1 Y1 X2 Y2 ...
//   key KEYS MOVES
// plan_clicks WIDTH HEIGHT
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "levels/solver/solver.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"

namespace {

using platform::GameObject;
using platform::Vec2;

int Fail(const std::string& message) {
    std::cerr << "plan_clicks: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: plan_clicks WIDTH HEIGHT");
    int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    platform::headless::HeadlessHost host(1);
    game::Game game(host, {{width, height}, {}});
    game.Start();
    platform::Runtime& runtime = game.Runtime();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.RunFrame(1.0f / 60);
            runtime.Input().pressedThisFrame = runtime.Input().releasedThisFrame = false;
        }
    };
    auto window = [&](Vec2 p) {
        return std::to_string(static_cast<int>(p.x + 0.5f)) + " " +
               std::to_string(static_cast<int>(height - p.y + 0.5f));
    };
    auto click = [&](const GameObject& object) {
        Vec2 at = runtime.ScreenRectOf(object).Centre();
        std::cout << "click " << window(at) << " " << object.Name() << "\n";
        auto& input = runtime.Input();
        input.position = at;
        input.pressedThisFrame = input.held = true;
        frames(1);
        input.releasedThisFrame = true;
        input.held = false;
        frames(90);
    };
    auto visible = [&](const std::string& name, const GameObject& parent) {
        for (const GameObject& o : runtime.GetScene().FindAll(name))
            if (o.ActiveInHierarchy() && o.Parent() == parent) return o;
        return GameObject{};
    };
    frames(60);
    GameObject easy = visible("Easy", game.objects.HomeScene);
    if (!easy) return Fail("no visible \"Easy\" tile on the home screen");
    click(easy);
    GameObject first = visible("Button1", game.objects.CurrentLevelNo);
    if (!first) return Fail("\"Easy\" did not open its level-select screen");
    click(first);
    if (!game.objects.BoardScene.ActiveInHierarchy()) return Fail("level 1 did not open");
    levels::solver::Puzzle puzzle{game.board.TotalRow, {}};
    for (const auto& pair : game.levels.GetDotPosition())
        puzzle.pairs.push_back({pair[0], pair[1]});
    auto solution = levels::solver::FindSolution(puzzle, false);
    if (!solution) return Fail("the level has no solution");
    auto drag = [&](const std::vector<int>& path) {
        std::cout << "drag";
        for (int box : path) {
            Vec2 world = game.board.GetPosition(box);
            auto s = runtime.MainCamera().WorldToScreenPoint({world.x, world.y, 0});
            std::cout << " " << window({s.x, s.y});
        }
        std::cout << "\n";
    };
    // Undone and restarted strokes leave no move behind: the best count still earns mark 1.
    for (const char* takeBack : {"ctrl+z", "r"}) {
        drag(solution->front());
        std::cout << "key " << takeBack << " 0\n";
    }
    for (const auto& path : *solution)
        drag(path);
    return 0;
}
