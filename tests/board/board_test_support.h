#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_paths.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "services/pref_keys.h"

namespace boardtest {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// The whole game on the headless host, with a level on the board and the pointer under the
// test's control.
class BoardGame {
public:
    explicit BoardGame(platform::Screen screen = {1080, 1920})
        : host(1), game(host, game::GameOptions{screen, {}}) {
        game.Start();
        Frame();
    }

    BoardController& board() { return game.board; }
    BoardInspector view() const { return BoardInspector(game.board); }
    platform::Runtime& runtime() { return game.Runtime(); }
    platform::PreferenceStore& prefs() { return game.Prefs(); }
    platform::InputState& input() { return runtime().Input(); }

    // Opens stored level `level` in normal play, as a level button does.
    void Open(int level, int pack = 1, int displayLevel = 1, bool runFrame = true) {
        ShowBoardScreen(pack, displayLevel);
        game.levels.SetLevel(level);
        game.levels.LoadLevel();
        if (runFrame) Frame();
    }
    // Puts a level of the test's own on the board in normal play, as a loader does.
    void OpenMade(int n, const std::vector<LevelController::Pair>& pairs, bool fillBoard = false) {
        ShowBoardScreen(1, 1);
        game.levels.LoadDescription(n, pairs, fillBoard);
        Frame();
    }
    void ShowBoardScreen(int pack, int displayLevel) {
        ObjectController& registry = game.objects;
        for (const GameObject* screen : {&registry.HomeScene, &registry.Level60, &registry.Level90,
                                         &registry.TimeTrack, &registry.WellPlayed})
            screen->SetActive(false);
        prefs().SetInt(prefkeys::kTimeTrack, 0);
        prefs().SetInt(prefkeys::kPause, 0);
        registry.BoardObject.SetActive(true);
        registry.BoardScene.SetActive(true);
        prefs().SetInt(prefkeys::kPackNo, pack);
        prefs().SetInt(prefkeys::kDisplayLevelNo, displayLevel);
    }

    void Frame() { game.RunFrame(1.0f / 60); }

    Vec2 Centre(int box) {
        Vec2 world = board().GetPosition(box);
        Vec3 screen = runtime().MainCamera().WorldToScreenPoint({world.x, world.y, 0});
        return {screen.x, screen.y};
    }
    void PressAt(Vec2 at) {
        input().position = at;
        input().pressedThisFrame = true;
        input().held = true;
        Frame();
    }
    void MoveTo(Vec2 at) {
        input().position = at;
        Frame();
    }
    void ReleaseAt(Vec2 at) {
        input().position = at;
        input().held = false;
        input().releasedThisFrame = true;
        Frame();
    }
    void Press(int box) { PressAt(Centre(box)); }
    void Move(int box) { MoveTo(Centre(box)); }
    void Release(int box) { ReleaseAt(Centre(box)); }
    // Press on the first box, move through the others, release on the last.
    void Drag(const std::vector<int>& boxes) {
        Press(boxes.front());
        for (std::size_t i = 1; i + 1 < boxes.size(); ++i)
            Move(boxes[i]);
        Release(boxes.back());
    }
    // Press on the first box and move through the rest, keeping the pointer down.
    void Draw(const std::vector<int>& boxes) {
        Press(boxes.front());
        for (std::size_t i = 1; i < boxes.size(); ++i)
            Move(boxes[i]);
    }

    std::vector<std::string> Paths() const { return PathLines(game.board); }
    std::vector<std::string> Sounds() { return host.TakeSounds(); }
    GameObject BoardObject() const { return game.objects.BoardObject; }
    int CountUnderBoard() {
        return game.Runtime().GetScene().CountDescendants(game.objects.BoardObject);
    }

    platform::headless::HeadlessHost host;
    game::Game game;
};

// A pair at both ends of every row of an n x n board.
inline std::vector<LevelController::Pair> RowEnds(int n) {
    std::vector<LevelController::Pair> pairs;
    for (int row = 0; row < n; ++row)
        pairs.push_back({row * n + 1, row * n + n});
    return pairs;
}

// Boxes of a list, slots >= 1, in slot order (repeats kept).
inline std::vector<int> Filled(const std::vector<int>& slots) {
    std::vector<int> boxes;
    for (int box : slots)
        if (box >= 1) boxes.push_back(box);
    return boxes;
}

// Every object the board holds a handle to, with the labels below them.
inline std::set<std::uint32_t> OwnedObjects(const BoardController& board,
                                            const platform::Scene& scene) {
    BoardInspector view(board);
    std::set<std::uint32_t> owned;
    auto own = [&](const GameObject& object) {
        if (!object) return;
        scene.Visit(object, [&](GameObject o) { owned.insert(o.Id()); });
    };
    for (const auto* objects : {&view.GridLines(), &view.Dots()})
        for (const GameObject& o : *objects)
            own(o);
    for (const board::Shape& shape : view.State().Shapes())
        own(view.ObjectOf(shape.id));
    return owned;
}

// Objects below the board that no field of the board reaches.
inline std::vector<std::string> Orphans(BoardGame& g) {
    const platform::Scene& scene = g.runtime().GetScene();
    std::set<std::uint32_t> owned = OwnedObjects(g.board(), scene);
    std::vector<std::string> orphans;
    GameObject root = g.BoardObject();
    scene.Visit(root, [&](GameObject o) {
        if (o == root || owned.count(o.Id())) return;
        Vec3 at = o.Position();
        std::ostringstream text;
        text << o.Name() << " at (" << at.x << ", " << at.y << ")";
        orphans.push_back(text.str());
    });
    return orphans;
}

}  // namespace boardtest
