// Drives the headless game through every screen and writes one screenshot of each, through the
// same renderer the desktop game uses: screenshots DIR
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "levels/solver/solver.h"
#include "platform/headless/headless_host.h"
#include "platform/render/screenshot.h"
#include "scene/game.h"
#include "services/pref_keys.h"

namespace {

using platform::GameObject;
using platform::Vec2;

// Plays the real game in a headless host by feeding it pointer input frame by frame, so the
// pictures show states reached mostly through the game's own code. Input goes through Pointer,
// which runs one frame per call; the solver supplies the box paths that Drag traces.
class Driver {
public:
    Driver(const std::filesystem::path& out, const std::filesystem::path& data)
        : out_(out), host_(7), game_(host_, {{1080, 1920}, data}) {
        game_.Start();
        Frames(1);
    }

    platform::Runtime& Runtime() { return game_.Runtime(); }

    // Each frame advances the game by 1/60 s, so 60 frames are one second of game time. The press,
    // release and back flags are cleared after every frame, or one tap would count again in the
    // next; `held` stays as it is, which keeps a drag alive between calls.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            game_.RunFrame(1.0f / 60);
            auto& input = Runtime().Input();
            input.pressedThisFrame = input.releasedThisFrame = input.backKey = false;
        }
    }
    // With both flags false this is a move with the pointer still down, since `held` is false only
    // on release.
    void Pointer(Vec2 at, bool press, bool release) {
        auto& input = Runtime().Input();
        input.position = at;
        input.pressedThisFrame = press;
        input.releasedThisFrame = release;
        input.held = !release;
        Frames(1);
    }
    // The press and the release need a frame each, and the position is taken once, before the
    // press can move the object.
    void Tap(const GameObject& object) {
        Vec2 at = Runtime().ScreenRectOf(object).Centre();
        Pointer(at, true, false);
        Pointer(at, false, true);
    }
    // The first visible object of that name, under `parent` when given.
    GameObject Find(const std::string& name, const GameObject& parent = {}) {
        // Only a direct child of `parent` matches, not a deeper descendant. With no match the
        // result is an empty object, which tests false.
        for (const GameObject& o : Runtime().GetScene().FindAll(name))
            if (o.ActiveInHierarchy() && (!parent || o.Parent() == parent)) return o;
        return {};
    }
    Vec2 BoxCentre(int box) {
        Vec2 world = game_.board.GetPosition(box);
        auto s = Runtime().MainCamera().WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // Needs a path that is not empty. Four boxes take four frames: press on the first, move over
    // the second and third, release on the last.
    void Drag(const std::vector<int>& boxes) {
        Pointer(BoxCentre(boxes.front()), true, false);
        for (std::size_t i = 1; i + 1 < boxes.size(); ++i)
            Pointer(BoxCentre(boxes[i]), false, false);
        Pointer(BoxCentre(boxes.back()), false, true);
    }
    levels::solver::Solution Solve() {
        levels::solver::Puzzle puzzle{game_.board.TotalRow, {}};
        for (const auto& pair : game_.levels.GetDotPosition())
            puzzle.pairs.push_back({pair[0], pair[1]});
        auto solution = levels::solver::FindSolution(puzzle, false);
        // An unsolvable board gives an empty solution, so the play methods then draw nothing.
        return solution ? *solution : levels::solver::Solution{};
    }
    // Draws every path but the last, and half of the last one.
    void PlayHalf() {
        auto solution = Solve();
        for (std::size_t p = 0; p < solution.size(); ++p) {
            std::vector<int> path = solution[p];
            // Rounds up: 7 boxes become 4, and 2 become 1, which the length check below skips
            // because one box makes no line.
            if (p + 1 == solution.size()) path.resize((path.size() + 1) / 2);
            if (path.size() >= 2) Drag(path);
        }
    }
    void PlayAll() {
        for (const auto& path : Solve())
            Drag(path);
    }
    // What a player does from the home screen; where the menus do not react yet, the screens
    // are switched by hand so that every screen still gets its picture.
    void OpenLevel(int pack, int level) {
        auto& registry = game_.objects;
        game_.buttons.SetHome();
        Frames(40);
        for (auto* screen : {&registry.HomeScene, &registry.Level60, &registry.Level90,
                             &registry.TimeTrack, &registry.WellPlayed, &registry.RateUsPopUp})
            screen->SetActive(false);
        game_.Prefs().SetInt(prefkeys::kTimeTrack, 0);
        game_.Prefs().SetInt(prefkeys::kPause, 0);
        registry.BoardObject.SetActive(true);
        registry.BoardScene.SetActive(true);
        game_.Prefs().SetInt(prefkeys::kPackNo, pack);
        game_.Prefs().SetInt(prefkeys::kDisplayLevelNo, level);
        // The number within the pack is turned into the one SetLevel takes, and the level must be
        // set before LoadLevel.
        game_.levels.SetLevel(game_.levels.GetOriginalLevelNo(pack, level));
        game_.levels.LoadLevel();
        Frames(60);
    }
    void Home() {
        game_.buttons.SetHome();
        Frames(60);
    }
    // Taps the tile; shows `screen` by hand when the menus did not.
    void Choose(const char* tile, GameObject screen) {
        // A missing tile is not an error: the frames still run, and the check below then shows the
        // screen by hand.
        if (GameObject t = Find(tile, game_.objects.HomeScene)) Tap(t);
        Frames(90);
        if (!screen.ActiveInHierarchy()) {
            game_.objects.HomeScene.SetActive(false);
            screen.SetActive(true);
            std::cerr << "screenshots: '" << tile << "' did not open its screen; shown by hand\n";
            Frames(2);
        }
    }
    bool Shot(const std::string& name) {
        std::string error;
        std::string path = (out_ / (name + ".png")).string();
        if (!platform::render::WriteScreenshot(Runtime(), path, error)) {
            std::cerr << "screenshots: " << error << "\n";
            return false;
        }
        std::cout << path << "\n";
        return true;
    }

    game::Game& Game() { return game_; }

private:
    std::filesystem::path out_;
    // Must stay declared before game_, which is constructed from it: members are built in this
    // order and destroyed in reverse.
    platform::headless::HeadlessHost host_;
    game::Game game_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: screenshots DIR\n";
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::filesystem::path data = out / "data";
    // Clears what an earlier run left, so saved state cannot change the pictures.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Driver d(out, data);
    auto& registry = d.Game().objects;
    bool ok = true;
    d.Frames(60);
    // `&=` always evaluates the call, so one failed picture does not stop the later ones.
    ok &= d.Shot("home");
    d.Choose("Easy", registry.Level60);
    ok &= d.Shot("level-select-60");
    d.Home();
    d.Choose("5 * 5 connect", registry.Level90);
    ok &= d.Shot("level-select-90");
    for (int pack = 3; pack <= 6; ++pack) {
        d.OpenLevel(pack, 1);
        d.PlayHalf();
        d.Frames(10);
        // Packs 3 to 6 give the names board-5x5 to board-8x8.
        ok &= d.Shot("board-" + std::to_string(pack + 2) + "x" + std::to_string(pack + 2));
    }
    d.OpenLevel(1, 1);
    d.PlayAll();
    d.Frames(60);
    ok &= d.Shot("result");
    d.OpenLevel(1, 2);
    registry.RateUsPopUp.SetActive(true);
    d.Frames(2);
    ok &= d.Shot("rating");
    registry.RateUsPopUp.SetActive(false);
    d.Home();
    d.Choose("Time Track", registry.TimeTrack);
    ok &= d.Shot("timed-page");
    if (GameObject start = d.Find("Start", registry.TimeTrack)) d.Tap(start);
    d.Frames(90);
    // The timed pictures are taken only if the board really opened; unlike in Choose, failing here
    // makes the exit status 1.
    if (registry.BoardScene.ActiveInHierarchy()) {
        d.PlayHalf();
        d.Frames(10);
        ok &= d.Shot("timed-run");
        d.Tap(registry.PlayPause);
        d.Frames(40);
        ok &= d.Shot("pause");
    } else {
        std::cerr << "screenshots: the timed-mode start did not open the board\n";
        ok = false;
    }
    return ok ? 0 : 1;
}
