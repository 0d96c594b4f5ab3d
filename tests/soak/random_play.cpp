// A long seeded run of random player input over every screen: taps on whatever buttons are
// shown (menus, page turns, slides, dialogs, timed runs, endless and daily levels, sharing),
// strokes on the board, keys (the board's help keys, keyboard play with the cursor, Tab and
// Enter over the buttons), waits long enough for timed runs to end, and quits followed by a
// restart on the same data folder, a day or two later now and then (the daily levels and the
// streak). The local clock is the run's own, so a seed plays the same game on any day. Now and
// then the player sets out to solve a level of some kind (a pack level, a timed run, an endless
// or a daily level): home, the way there, and the solve with the pointer or the keys, so even a
// short run plays each kind.
// After every frame it checks what must always hold:
//   - every completed record is a chain of neighbouring boxes joining its colour's two dots,
//     and the board's records and drawn segments agree (the random-input test's invariants);
//   - every dot drawn on a path lies on some path or on the stroke, and nothing under the board
//     is left that no board field reaches;
//   - the keyboard cursor is on the board, and a stroke the keys hold has its head under it;
//   - a board on screen shows a stored level, or a generated one with all its dots;
//   - no operation is ever stopped by a missing object (nothing reaches standard error);
//   - the draw list built again only where the scene changed equals one built whole.
// A finding is printed with the frame and the seed, and the run goes on with a fresh game.
//
//   dotlink-random-play [--frames N] [--seed S] [--max-findings K] [--trace FILE]
//                       [--expect-every-kind]
// It ends with the frames each screen was shown, the keys pressed on each and the solves on
// each kind of board. --expect-every-kind also counts it a finding when a kind of board (a pack
// level, a timed run, an endless or a daily level) was never solved or took no key, or no key
// was pressed on the home screen: a run that no longer gets somewhere tests nothing there.
// Exit status 0 when nothing was found, 1 otherwise, 2 on bad usage.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_paths.h"
#include "levels/solver/solver.h"
#include "levels/table/board_sizes.h"
#include "platform/core/data_folder.h"
#include "platform/core/key_names.h"
#include "platform/draw/draw_list.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "scene/object_lookup.h"
#include "services/pref_keys.h"
#include "tests/board/record_checks.h"
#include "tests/board/state_match.h"
#include "tests/soak/frame_trace.h"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Vec2;

constexpr long kProgressFrames = 1000000;
// The run's first local day (a later one for each seed, so seeds meet different daily levels).
constexpr std::chrono::sys_days kFirstDay{std::chrono::year{2026} / 1 / 1};

struct Finding {
    long frame;
    std::string what;
};

class RandomPlay {
public:
    RandomPlay(std::uint64_t seed, fs::path folder)
        : seed_(seed),
          folder_(std::move(folder)),
          rng_(seed),
          day_(kFirstDay + std::chrono::days{seed % 1000}) {
        saved_ = std::cerr.rdbuf(reports_.rdbuf());
        NewGame();
    }
    ~RandomPlay() { std::cerr.rdbuf(saved_); }

    void Run(long frames, std::size_t maxFindings) {
        long nextProgress = kProgressFrames;
        while (frames_ < frames && findings.size() < maxFindings) {
            Step();
            if (frames_ >= nextProgress) {  // long runs show they are alive
                std::cout << "random play: " << frames_ << " frames, " << findings.size()
                          << " findings so far" << std::endl;
                nextProgress += kProgressFrames;
            }
        }
    }

    long Frames() const { return frames_; }
    std::vector<Finding> findings;
    long solves = 0, restarts = 0, taps = 0, strokes = 0;
    std::map<std::string, long> screenFrames;  // frames each screen was shown
    std::map<std::string, long> screenKeys;    // keys pressed with each screen in front
    std::map<std::string, long> kindSolves;    // solves of each kind of board

    // What --expect-every-kind asks for.
    static constexpr const char* kBoardKinds[] = {"board", "timed board", "endless board",
                                                  "daily board"};
    void FindUnreached() {
        auto never = [&](const std::map<std::string, long>& tally, const char* name,
                         const char* what) {
            if (tally.count(name) == 0 || tally.at(name) == 0)
                findings.push_back({frames_, std::string(what) + " " + name});
        };
        for (const char* kind : kBoardKinds) {
            never(kindSolves, kind, "never solved:");
            never(screenKeys, kind, "no key pressed on:");
        }
        never(screenKeys, "home", "no key pressed on:");
    }

private:
    struct Restart {};

    void NewGame() {
        game_.reset();
        matcher_ = {};
        // Most restarts are on the same day; some the next day (the streak goes on), some later.
        if (restarts > 0) day_ += std::chrono::days{Chance(0.7) ? 0 : Pick(1, 2)};
        host_ = std::make_unique<platform::headless::HeadlessHost>(seed_ + restarts);
        host_->SetLocalClock([this] { return LocalTime(); });
        host_->SetCapture([](const platform::Runtime&, const std::string& path) {
            const std::uint8_t bytes[] = {0x89, 'P', 'N', 'G'};
            platform::WriteFileAtomically(path, bytes);
            return true;
        });
        game_ = std::make_unique<game::Game>(*host_, game::GameOptions{{1080, 1920}, folder_});
        game_->Start();
        Frame();
    }

    // Noon of the run's day, and on with game time, as dotlink-sim's --date gives it.
    std::tm LocalTime() const {
        const std::chrono::year_month_day date{day_};
        std::tm local{};
        local.tm_year = static_cast<int>(date.year()) - 1900;
        local.tm_mon = static_cast<int>(unsigned(date.month())) - 1;
        local.tm_mday = static_cast<int>(unsigned(date.day()));
        local.tm_hour = 12;
        local.tm_sec = game_ ? static_cast<int>(game_->Runtime().Time()) : 0;
        local.tm_isdst = -1;
        std::mktime(&local);
        return local;
    }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    platform::InputState& Input() { return game_->Runtime().Input(); }
    bool BoardShown() { return game_->objects.BoardObject.ActiveInHierarchy(); }

    void Step() {
        try {
            int action = Pick(0, 999);
            if (action < 380)
                TapSomeButton();
            else if (action < 460)
                PressKeys();
            else if (action < 700 && BoardShown())
                RandomStroke();
            else if (action < 800 && BoardShown())
                SolutionStroke();
            else if (action < 830 && BoardShown())
                SolveLevel();
            else if (action < 845)
                Errand();
            else if (action < 990)
                for (int i = Pick(1, 40); i > 0; --i)
                    Frame();
            else if (action < 997)
                for (int i = Pick(60, 130 * 60); i > 0; --i)
                    Frame();  // long enough for a timed run to end
            else
                QuitAndRestart();
        } catch (const Restart&) {
            ++restarts;
            NewGame();
        }
    }

    void QuitAndRestart() {
        Input().backKey = true;
        Frame();
        Input().backKey = false;
        if (!host_->QuitRequested()) Report("the back key did not quit");
        throw Restart{};
    }

    // A shown, enabled button, tapped at its centre, somewhere inside, or with the press and the
    // release in one frame.
    void TapSomeButton() {
        std::vector<GameObject> buttons;
        const platform::Scene& scene = game_->Runtime().GetScene();
        scene.Visit(scene.CanvasRoot(), [&](GameObject o) {
            if (o.HasButton() && o.ActiveInHierarchy() && o.GetButton().enabled)
                buttons.push_back(o);
        });
        if (buttons.empty()) {
            Frame();
            return;
        }
        GameObject button =
            buttons[static_cast<std::size_t>(Pick(0, static_cast<int>(buttons.size()) - 1))];
        platform::Rect r = game_->Runtime().ScreenRectOf(button);
        Vec2 at = r.Centre();
        if (Chance(0.3)) {
            std::uniform_real_distribution<float> fx(r.x, r.x + r.width), fy(r.y, r.y + r.height);
            at = {fx(rng_), fy(rng_)};
        }
        ++taps;
        if (Chance(0.15)) {
            Input().position = at;
            Input().pressedThisFrame = Input().releasedThisFrame = true;
            Input().held = false;
            Frame();
            return;
        }
        if (Chance(0.02)) {  // a key with the button held down
            Press(at);
            Key(Chance(0.5) ? "enter" : RandomKeyName());
            Release(at);
            return;
        }
        Press(at);
        for (int i = Pick(0, 3); i > 0; --i)
            Frame();
        Release(Chance(0.9) ? at : AnyPoint());
    }

    int N() { return game_->board.TotalRow; }
    std::optional<Vec2> Centre(int box) {
        return scene::BoxCentreOnScreen(game_->board, game_->Runtime(), box);
    }
    Vec2 AnyPoint() {
        const platform::Screen& s = game_->Runtime().GetScreen();
        std::uniform_real_distribution<float> x(-10.0f, s.width + 10.0f),
            y(-10.0f, s.height + 10.0f);
        return {x(rng_), y(rng_)};
    }
    Vec2 At(int box) { return Centre(box).value_or(AnyPoint()); }
    int RandomDot() {
        const auto& pairs = game_->levels.GetDotPosition();
        if (pairs.empty()) return 1;
        return pairs[static_cast<std::size_t>(Pick(0, static_cast<int>(pairs.size()) - 1))]
                    [Pick(0, 1)];
    }
    int StepFrom(int box) {
        int n = std::max(N(), 1), r = (box - 1) / n, c = (box - 1) % n;
        static const int kSteps[][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                        {1, 0}, {-1, 0}, {1, 1}, {0, 2},  {0, 0}, {-1, -1}};
        const auto& s = kSteps[Pick(0, 11)];
        int nr = r + s[0], nc = c + s[1];
        if (nr < 0 || nr >= n || nc < 0 || nc >= n) return box;
        return nr * n + nc + 1;
    }

    void RandomStroke() {
        ++strokes;
        int at = Chance(0.7) ? RandomDot() : Pick(1, std::max(N() * N(), 1));
        Press(At(at));
        for (int i = Pick(0, 3 * std::max(N(), 1)); i > 0; --i) {
            if (Chance(0.03)) {
                Move(AnyPoint());
                continue;
            }
            if (Chance(0.01)) {  // a second thought: the finger lifts off the board, taps a button
                Release(AnyPoint());
                TapSomeButton();
                return;
            }
            if (Chance(0.01)) {  // a key pressed in the middle of a stroke
                Key(RandomKeyName());
                continue;
            }
            at = StepFrom(at);
            Move(At(at));
        }
        Release(Chance(0.9) ? At(StepFrom(at)) : AnyPoint());
    }

    void SolutionStroke() {
        const levels::solver::Solution* solution = SolutionOfShownLevel();
        if (!solution || solution->empty()) return RandomStroke();
        ++strokes;
        const auto& path =
            (*solution)[static_cast<std::size_t>(Pick(0, static_cast<int>(solution->size()) - 1))];
        std::vector<int> boxes(path.begin(), path.end());
        if (Chance(0.5)) std::reverse(boxes.begin(), boxes.end());
        Press(At(boxes.front()));
        for (std::size_t i = 1; i + 1 < boxes.size(); ++i)
            Move(At(boxes[i]));
        Release(At(boxes.back()));
    }

    std::vector<std::size_t> ShuffledPairs(const levels::solver::Solution& solution) {
        std::vector<std::size_t> order(solution.size());
        for (std::size_t p = 0; p < order.size(); ++p)
            order[p] = p;
        std::shuffle(order.begin(), order.end(), rng_);
        return order;
    }

    // Every pair along its solver path, in a random order.
    void SolveLevel() {
        const levels::solver::Solution* solution = SolutionOfShownLevel();
        if (!solution) return RandomStroke();
        for (std::size_t p : ShuffledPairs(*solution)) {
            const auto& path = (*solution)[p];
            Press(At(path.front()));
            for (std::size_t i = 1; i + 1 < path.size(); ++i)
                Move(At(path[i]));
            Release(At(path.back()));
        }
    }

    // ---- errands ----

    // The named object, when it is shown and takes a tap.
    std::optional<GameObject> Tappable(const std::string& name) {
        std::string error;
        GameObject object =
            scene::FindNamedObject(game_->objects, game_->Runtime().GetScene(), name, error);
        if (!object || !object.ActiveInHierarchy() || !object.HasButton() ||
            !object.GetButton().enabled)
            return std::nullopt;
        return object;
    }

    // Taps `name` once it is shown, waiting a few seconds at most; false when it never is.
    bool TapWhenShown(const std::string& name) {
        for (int wait = 0; wait < 240; ++wait) {
            if (std::optional<GameObject> button = Tappable(name)) {
                ++taps;
                const Vec2 at = game_->Runtime().ScreenRectOf(*button).Centre();
                Press(at);
                Release(at);
                return true;
            }
            Frame();
        }
        return false;
    }

    // The home screen by the home button of whatever is in front.
    bool GoHome() {
        const ObjectController& r = game_->objects;
        for (int tries = 0; tries < 3; ++tries) {
            if (r.HomeScene.ActiveInHierarchy() && !r.RateUsPopUp.ActiveInHierarchy()) return true;
            static const char* const kHomes[] = {
                "RateUsPopUp/Close", "WellPlayed/Home", "Level60/Home", "Level90/Home",
                "TimeTrack/Home",    "Endless/Home",    "Daily/Home",   "Stats/Home",
                "Settings/Home",     "BoardScene/Home"};
            const char* home = nullptr;
            for (const char* name : kHomes)
                if (!home && Tappable(name)) home = name;
            if (!home || !TapWhenShown(home)) return false;
        }
        return r.HomeScene.ActiveInHierarchy();
    }

    std::string SizeButton(const char* screen, bool (*offers)(const levels::BoardSize&)) {
        std::vector<std::string> names;
        for (const levels::BoardSize& row : levels::kBoardSizes)
            if (offers(row)) names.push_back(std::string(screen) + "/" + std::string(row.name));
        return names[static_cast<std::size_t>(Pick(0, static_cast<int>(names.size()) - 1))];
    }

    // One of the level buttons the pack screen shows, at random.
    bool TapSomeLevel() {
        for (int wait = 0; wait < 240; ++wait) {
            std::vector<GameObject> levels;
            const platform::Scene& scene = game_->Runtime().GetScene();
            scene.Visit(scene.CanvasRoot(), [&](GameObject o) {
                if (o.Name().starts_with("Button") && o.HasButton() && o.ActiveInHierarchy() &&
                    o.GetButton().enabled)
                    levels.push_back(o);
            });
            if (!levels.empty()) {
                const GameObject& level =
                    levels[static_cast<std::size_t>(Pick(0, static_cast<int>(levels.size()) - 1))];
                ++taps;
                const Vec2 at = game_->Runtime().ScreenRectOf(level).Centre();
                Press(at);
                Release(at);
                return true;
            }
            Frame();
        }
        return false;
    }

    // A pack level, a timed run, an endless or a daily level, played from home to its solve.
    void Errand() {
        if (!GoHome()) return;
        std::vector<std::string> way;
        switch (Pick(0, 3)) {
            case 3: {
                const auto& packs = game_->buttons.HomePackName;
                way = {
                    "HomeScene/" +
                    packs[static_cast<std::size_t>(Pick(0, static_cast<int>(packs.size()) - 1))]};
                break;
            }
            case 0:
                way = {"HomeScene/Time Track", "TimeTrack/Start"};
                break;
            case 1:
                way = {"HomeScene/Endless", SizeButton("Endless", levels::OffersEndless),
                       "Endless/Play"};
                break;
            default:
                way = {"HomeScene/Daily", SizeButton("Daily", levels::OffersDaily)};
        }
        for (const std::string& name : way)
            if (!TapWhenShown(name)) return;
        if (!BoardShown() && !TapSomeLevel()) return;  // a pack screen
        const ObjectController& r = game_->objects;
        for (int wait = 0; wait < 240; ++wait) {
            if (BoardShown() && r.BoardObject.GetAnimator().GetInteger("Level") == 0 &&
                !game_->levels.GetDotPosition().empty())
                return Chance(0.5) ? SolveLevel() : KeySolveLevel();
            Frame();
        }
    }

    // ---- keys ----

    // The help keys, and letters beside them that must do nothing.
    static constexpr const char* kHelpKeys[] = {"ctrl+z", "r", "h", "z", "ctrl+r", "q"};
    static constexpr const char* kBoardKeys[] = {"left",  "right", "up",    "down",
                                                 "space", "enter", "ctrl+z"};
    static constexpr const char* kAnyKeys[] = {"left",   "right", "up",  "down",
                                               "space",  "enter", "tab", "shift+tab",
                                               "ctrl+z", "r",     "h",   "x"};

    template <std::size_t N>
    const char* OneOf(const char* const (&names)[N]) {
        return names[Pick(0, static_cast<int>(N) - 1)];
    }
    const char* RandomKeyName() { return OneOf(kAnyKeys); }

    // A key pressed during one frame, as dotlink-sim's `key`; now and then a second with it.
    void Key(const char* name) {
        platform::AddNamedKey(name, Input());
        if (Chance(0.05)) platform::AddNamedKey(RandomKeyName(), Input());
        ++screenKeys[Front()];
        Frame();
    }

    void PressKeys() {
        if (!BoardShown() || Chance(0.25)) return FocusKeys();
        const int what = Pick(0, 9);
        if (what < 3)
            Key(OneOf(kHelpKeys));
        else if (what < 5)
            KeyStroke();
        else if (what < 7)
            KeySolutionStroke();
        else if (what < 8)
            KeySolveLevel();
        else
            for (int i = Pick(1, 12); i > 0; --i)
                Key(OneOf(kBoardKeys));
    }

    // Tab or Shift+Tab a few times over the screen's buttons, then mostly Enter or Space on the
    // one with the ring.
    void FocusKeys() {
        for (int i = Pick(1, 6); i > 0; --i)
            Key(Chance(0.8) ? "tab" : "shift+tab");
        if (Chance(0.7)) Key(Chance(0.5) ? "enter" : "space");
    }

    int Cursor() { return game_->board.KeyCursorBox(); }

    // Arrows towards `box`, one a frame; false when the cursor does not get there (the board
    // takes no keys now, or a stroke the keys hold is stopped on the way).
    bool CursorTo(int box) {
        const int n = std::max(N(), 1);
        if (Cursor() == 0) Key(OneOf(kBoardKeys));  // the first key shows the cursor
        for (int steps = 0; steps < 2 * n + 2; ++steps) {
            const int at = Cursor();
            if (at == 0 || at == box) return at == box;
            const int dr = (box - 1) / n - (at - 1) / n, dc = (box - 1) % n - (at - 1) % n;
            Key(dr < 0 ? "up" : dr > 0 ? "down" : dc < 0 ? "left" : "right");
        }
        return Cursor() == box;
    }

    // The arrow from a box to its neighbour `to`.
    const char* ArrowTo(int from, int to) {
        const int n = std::max(N(), 1);
        return to == from - n ? "up" : to == from + n ? "down" : to == from - 1 ? "left" : "right";
    }

    // Picks up at a dot with the keys and wanders; mostly puts the stroke down at the end.
    void KeyStroke() {
        ++strokes;
        if (!CursorTo(RandomDot())) return;
        Key(Chance(0.5) ? "space" : "enter");
        for (int i = Pick(0, 3 * std::max(N(), 1)); i > 0; --i)
            Key(OneOf(kBoardKeys));
        if (Chance(0.8)) Key(Chance(0.5) ? "space" : "enter");
    }

    bool KeyPath(const std::vector<int>& boxes) {
        if (!CursorTo(boxes.front())) return false;
        Key("space");
        for (std::size_t i = 1; i < boxes.size(); ++i)
            Key(ArrowTo(boxes[i - 1], boxes[i]));
        // Reaching the other dot ends the stroke; the key puts down one that did not get there.
        if (game_->board.KeyStrokeHeld()) Key("enter");
        return true;
    }

    void KeySolutionStroke() {
        const levels::solver::Solution* solution = SolutionOfShownLevel();
        if (!solution || solution->empty()) return KeyStroke();
        ++strokes;
        const auto& path =
            (*solution)[static_cast<std::size_t>(Pick(0, static_cast<int>(solution->size()) - 1))];
        std::vector<int> boxes(path.begin(), path.end());
        if (Chance(0.5)) std::reverse(boxes.begin(), boxes.end());
        KeyPath(boxes);
    }

    // Every pair along its solver path with the keys, in a random order.
    void KeySolveLevel() {
        const levels::solver::Solution* solution = SolutionOfShownLevel();
        if (!solution) return KeyStroke();
        for (std::size_t p : ShuffledPairs(*solution)) {
            const auto& path = (*solution)[p];
            if (!KeyPath(std::vector<int>(path.begin(), path.end()))) return;
        }
    }

    const levels::solver::Solution* SolutionOfShownLevel() {
        const auto& pairs = game_->levels.GetDotPosition();
        if (pairs.empty() || N() < 5) return nullptr;
        std::vector<int> key{N()};
        for (const auto& p : pairs) {
            key.push_back(p[0]);
            key.push_back(p[1]);
        }
        auto found = solutions_.find(key);
        if (found != solutions_.end()) return found->second ? &*found->second : nullptr;
        levels::solver::Puzzle puzzle{N(), {}};
        for (const auto& p : pairs)
            puzzle.pairs.push_back({p[0], p[1]});
        auto& slot = solutions_[key];
        slot = levels::solver::FindSolution(puzzle, false);
        return slot ? &*slot : nullptr;
    }

    void Press(Vec2 at) {
        Input().position = at;
        Input().pressedThisFrame = true;
        Input().held = true;
        Frame();
    }
    void Move(Vec2 at) {
        Input().position = at;
        Frame();
    }
    void Release(Vec2 at) {
        Input().position = at;
        Input().held = false;
        Input().releasedThisFrame = true;
        Frame();
    }

    // What kind of board is on screen: a pack level, a timed run, an endless or a daily level.
    const char* BoardKind() {
        if (game_->Prefs().GetInt(prefkeys::kTimeTrack) == 1) return "timed board";
        const int pack = game_->Prefs().GetInt(prefkeys::kPackNo);
        return pack == prefkeys::kEndlessPack ? "endless board"
               : pack == prefkeys::kDailyPack ? "daily board"
                                              : "board";
    }

    // Every screen, dialog and board shown now, the one in front first.
    std::vector<const char*> Shown() {
        const ObjectController& r = game_->objects;
        const std::pair<const char*, bool> screens[] = {
            {"rating prompt", r.RateUsPopUp.ActiveInHierarchy()},
            {"result dialog", r.WellPlayed.ActiveInHierarchy()},
            {"sliding", BoardShown() && r.BoardObject.GetAnimator().GetInteger("Level") != 0},
            {BoardKind(), BoardShown()},
            {"home", r.HomeScene.ActiveInHierarchy()},
            {"pack of 60", r.Level60.ActiveInHierarchy()},
            {"pack of 90", r.Level90.ActiveInHierarchy()},
            {"timed setup", r.TimeTrack.ActiveInHierarchy()},
            {"statistics", r.Stats.ActiveInHierarchy()},
            {"settings", r.Settings.ActiveInHierarchy()},
            {"endless", r.Endless.ActiveInHierarchy()},
            {"daily", r.Daily.ActiveInHierarchy()}};
        std::vector<const char*> shown;
        for (const auto& [name, on] : screens)
            if (on) shown.push_back(name);
        return shown;
    }
    std::string Front() {
        const std::vector<const char*> shown = Shown();
        return shown.empty() ? "nothing" : shown.front();
    }

    void Frame() {
        const bool wasComplete = game_->board.levelComplete;
        // A timed run goes straight on to its next level, counting the solve.
        const int timedSolves = game_->Prefs().GetInt(prefkeys::kTimeTrackSolved);
        game_->RunFrame(1.0f / 60);
        Input().pressedThisFrame = Input().releasedThisFrame = false;
        Input().backKey = false;
        ++frames_;
        const bool timed = game_->Prefs().GetInt(prefkeys::kTimeTrack) == 1;
        if ((!wasComplete && game_->board.levelComplete) ||
            (timed && game_->Prefs().GetInt(prefkeys::kTimeTrackSolved) > timedSolves)) {
            ++solves;
            ++kindSolves[BoardKind()];
        }
        for (const char* name : Shown())
            ++screenFrames[name];
        Check();
        if (trace) trace->Write(frames_, *game_);
        if (host_->QuitRequested()) throw Restart{};
    }

    void Report(const std::string& what) {
        std::ostringstream where;
        where << what << " (seed " << seed_ << ", level " << game_->levels.GetLevelNo() << ")";
        for (const std::string& line : PathLines(game_->board))
            where << "\n    " << line;
        findings.push_back({frames_, where.str()});
        throw Restart{};
    }

    bool Joins(int colour, const std::vector<int>& slots) {
        return record_checks::Joins(
            N(), game_->levels.GetDotPosition()[static_cast<std::size_t>(colour)], slots);
    }

    void Check() {
        if (std::string said = reports_.str(); !said.empty()) {
            reports_.str("");
            Report("reported on standard error: " + said.substr(0, said.find('\n')));
        }
        // The list the hosts build again only where the scene changed is the whole one.
        if (builder_.Build(game_->Runtime()) != platform::render::BuildDrawList(game_->Runtime()))
            Report("the draw list built again differs from a whole one");
        if (!BoardShown()) return;
        const int level = game_->levels.GetLevelNo();
        const auto& pairs = game_->levels.GetDotPosition();
        // A generated level has no stored number; its dots must still all be on the board.
        if (game_->levels.IsGeneratedPack()) {
            for (const auto& pair : pairs)
                if (pair[0] < 1 || pair[1] < 1) Report("a generated board lacks a dot");
        } else if (level < 1 || level > 600) {
            Report("the board shows level " + std::to_string(level));
        }
        BoardInspector v(game_->board);
        const board::BoardState& state = v.State();
        const int K = state.ColourCount();
        if (K != static_cast<int>(pairs.size())) return;  // between levels
        for (int i = 0; i < K; ++i) {
            const auto& done = state.Completed(i);
            const std::string colour = " for colour " + std::to_string(i);
            if (done && state.Unfinished(i)) Report("two records" + colour);
            // At the frame's end, shapes removed during it are gone.
            bool counts = done && !done->segments.empty() && state.Present(done->segments[0]) &&
                          !state.Find(done->segments[0])->dying;
            bool joins = done && Joins(i, done->boxes);
            if (counts && !joins)
                Report("a completed record is not a chain of neighbours joining its dots" + colour);
            if (!counts && joins) Report("a joining record does not count as completed" + colour);
        }
        std::vector<bool> onPath(state.Joints().size(), false);
        auto mark = [&](const std::vector<int>& boxes) {
            for (int box : boxes)
                if (box >= 1 && box < static_cast<int>(onPath.size()))
                    onPath[static_cast<std::size_t>(box)] = true;
        };
        for (int c = 0; c < K; ++c)
            for (const auto* record : {&state.Completed(c), &state.Unfinished(c)})
                if (*record) mark((*record)->boxes);
        if (state.StrokeSlots()) mark(*state.StrokeSlots());
        for (std::size_t box = 1; box < onPath.size(); ++box)
            if (v.JointAt(static_cast<int>(box)) && !onPath[box])
                Report("a dot off every path on box " + std::to_string(box));
        const int cursor = game_->board.KeyCursorBox();
        if (cursor < 0 || cursor > N() * N())
            Report("the key cursor is off the board, on box " + std::to_string(cursor));
        if (game_->board.KeyStrokeHeld() && state.StrokeInProgress() && state.Head() != cursor)
            Report("the stroke the keys hold has its head on box " + std::to_string(state.Head()) +
                   ", the cursor on box " + std::to_string(cursor));
        if (std::string difference = matcher_.Difference(*game_); !difference.empty())
            Report("the board shows other than its state: " + difference);
        ++framesCompared;
    }

public:
    long framesCompared = 0;
    std::optional<frame_trace::Trace> trace;

private:
    std::uint64_t seed_;
    fs::path folder_;
    std::mt19937_64 rng_;
    std::ostringstream reports_;
    std::streambuf* saved_ = nullptr;
    std::unique_ptr<platform::headless::HeadlessHost> host_;
    std::unique_ptr<game::Game> game_;
    state_match::Matcher matcher_;
    platform::render::DrawListBuilder builder_;  // kept across restarts: each game is new to it
    long frames_ = 0;
    std::chrono::sys_days day_;
    std::map<std::vector<int>, std::optional<levels::solver::Solution>> solutions_;
};

bool ParseCount(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return *text && *end == '\0' && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long long frames = 20000, seed = 1, maxFindings = 10;
    std::string traceFile;
    bool everyKind = false;
    const char* usage =
        "usage: dotlink-random-play [--frames N] [--seed S] [--max-findings K] [--trace FILE]\n"
        "                           [--expect-every-kind]\n";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--trace" && i + 1 < argc) {
            traceFile = argv[++i];
            continue;
        }
        if (arg == "--expect-every-kind") {
            everyKind = true;
            continue;
        }
        long long* target = arg == "--frames"         ? &frames
                            : arg == "--seed"         ? &seed
                            : arg == "--max-findings" ? &maxFindings
                                                      : nullptr;
        if (!target || i + 1 >= argc || !ParseCount(argv[++i], *target)) {
            std::cerr << usage;
            return 2;
        }
    }
    std::string templ = (fs::temp_directory_path() / "dotlink-random-play-XXXXXX").string();
    if (!::mkdtemp(templ.data())) {
        std::cerr << "dotlink-random-play: cannot create a data folder in "
                  << fs::temp_directory_path() << "\n";
        return 2;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceOut(nullptr, std::fclose);
    if (!traceFile.empty()) {
        traceOut.reset(std::fopen(traceFile.c_str(), "w"));
        if (!traceOut) {
            std::cerr << "dotlink-random-play: cannot write the trace " << traceFile << "\n";
            return 2;
        }
    }
    std::vector<Finding> findings;
    long played = 0, solves = 0, restarts = 0, taps = 0, strokes = 0;
    {
        RandomPlay play(static_cast<std::uint64_t>(seed), templ);
        if (traceOut) play.trace.emplace(traceOut.get());
        play.Run(frames, static_cast<std::size_t>(maxFindings));
        if (everyKind) play.FindUnreached();
        findings = play.findings;
        played = play.Frames();
        solves = play.solves;
        restarts = play.restarts;
        taps = play.taps;
        strokes = play.strokes;
        std::cout << "frames whose shapes were compared with the board state: "
                  << play.framesCompared << "\n";
        auto tally = [](const char* what, const std::map<std::string, long>& counts) {
            std::cout << what << ":";
            for (const auto& [name, count] : counts)
                std::cout << " " << name << " " << count << ";";
            std::cout << "\n";
        };
        tally("frames per screen", play.screenFrames);
        tally("keys per screen", play.screenKeys);
        tally("solves per board", play.kindSolves);
    }
    std::error_code ignored;
    fs::remove_all(templ, ignored);
    for (const Finding& f : findings)
        std::cout << "finding at frame " << f.frame << ": " << f.what << "\n";
    std::cout << "random play: " << played << " frames, seed " << seed << ", " << taps << " taps, "
              << strokes << " strokes, " << solves << " solves, " << restarts << " restarts, "
              << findings.size() << " findings\n";
    return findings.empty() ? 0 : 1;
}
