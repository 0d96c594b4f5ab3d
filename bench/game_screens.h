#pragma once

// The game's screens reached as a player reaches them, for the benchmarks that time or count
// what a frame of each costs.

#include <string>
#include <vector>

#include "levels/solver/solver.h"
#include "levels/table/board_sizes.h"
#include "scene/game.h"
#include "scene/object_lookup.h"

namespace bench {

inline void Frames(game::Game& game, int n) {
    for (int i = 0; i < n; ++i) {
        game.RunFrame(1.0f / 60);
        auto& input = game.Runtime().Input();
        input.pressedThisFrame = input.releasedThisFrame = false;
    }
}

inline void Pointer(game::Game& game, int box, bool press, bool release) {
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
inline bool Tap(game::Game& game, const std::string& name) {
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

// A tap, then frames enough for the slide or the count-down it starts to end.
inline bool TapAndSettle(game::Game& game, const std::string& name, int frames = 90) {
    if (!Tap(game, name)) return false;
    Frames(game, frames);
    return true;
}

// Frame `k` of the drag the rendering benchmarks play on OpenMidPlay's held stroke (`path`):
// the pointer steps back and forth between the stroke's last two boxes, a few frames in each,
// moving within them, and never reaches the end dot, which would solve the level.
inline void HoldDragFrame(game::Game& game, const std::vector<int>& path, long k) {
    const std::size_t held = path.size() / 2;
    platform::Vec2 world = game.board.GetPosition(path[held - 1 + ((k / 4) % 2)]);
    auto at = game.Runtime().MainCamera().WorldToScreenPoint({world.x, world.y, 0});
    auto& input = game.Runtime().Input();
    float wobble = static_cast<float>(k % 4) * 3.0f;
    input.position = {at.x + wobble, at.y - wobble};
    input.held = true;
    game.RunFrame(1.0f / 60);
}

// The first 8 x 8 level with every path but the last drawn, and a stroke held half way along
// the last one: the boxes of that path, or none when no solution was found.
inline std::vector<int> OpenMidPlay(game::Game& game) {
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

// The largest board endless play offers: it has the most cells to paint.
inline std::string LargestEndlessButton() {
    std::string name;
    for (const levels::BoardSize& row : levels::kBoardSizes)
        if (row.endless) name = "Endless/" + std::string(row.name);
    return name;
}

enum Screen {
    kHome,
    kLevelSelect,
    kBoardMidPlay,
    kPauseOverBoard,
    kTimedPage,
    kTimedRun,
    kEndlessPage,
    kEndlessBoard,
    kDailyPage
};
inline constexpr Screen kLastScreen = kDailyPage;

inline const char* ScreenName(long screen) {
    static const char* const kNames[] = {"home",    "level select",  "8x8 mid-play",
                                         "pause",   "timed page",    "timed run",
                                         "endless", "endless board", "daily"};
    return kNames[screen];
}

// Opens the screen from the home screen; false when a step did not find its button.
inline bool OpenScreen(game::Game& game, long screen) {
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
            return Tap(game, "HomeScene/Endless") && Tap(game, LargestEndlessButton()) &&
                   TapAndSettle(game, "Endless/Medium");
        case kEndlessBoard:
            return Tap(game, "HomeScene/Endless") && Tap(game, LargestEndlessButton()) &&
                   Tap(game, "Endless/Medium") && TapAndSettle(game, "Endless/Play");
        case kDailyPage:
            return TapAndSettle(game, "HomeScene/Daily");
    }
    return false;
}

}  // namespace bench
