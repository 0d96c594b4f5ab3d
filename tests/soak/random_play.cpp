// A long seeded run of random player input over every screen: taps on whatever buttons are
// shown (menus, page turns, slides, dialogs, timed runs, sharing), strokes on the board, waits
// long enough for timed runs to end, and quits followed by a restart on the same data folder.
// After every frame it checks what must always hold:
//   - every completed record is a chain of neighbouring boxes joining its colour's two dots,
//     and the board's records and drawn segments agree (the random-input test's invariants);
//   - every dot drawn on a path lies on some path or on the stroke, and nothing under the board
//     is left that no board field reaches;
//   - a board on screen shows a stored level, or a generated one with all its dots;
//   - no operation is ever stopped by a missing object (nothing reaches standard error).
// A finding is printed with the frame and the seed, and the run goes on with a fresh game.
//
//   dotlink-random-play [--frames N] [--seed S] [--max-findings K]
// Exit status 0 when nothing was found, 1 otherwise, 2 on bad usage.

#include <algorithm>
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
#include "platform/core/data_folder.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "scene/object_lookup.h"
#include "tests/board/record_checks.h"
#include "tests/board/state_match.h"
#include "tests/soak/frame_trace.h"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Vec2;

constexpr long kProgressFrames = 1000000;

struct Finding {
    long frame;
    std::string what;
};

class RandomPlay {
public:
    RandomPlay(std::uint64_t seed, fs::path folder)
        : seed_(seed), folder_(std::move(folder)), rng_(seed) {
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

private:
    struct Restart {};

    void NewGame() {
        game_.reset();
        matcher_ = {};
        host_ = std::make_unique<platform::headless::HeadlessHost>(seed_ + restarts);
        host_->SetCapture([](const platform::Runtime&, const std::string& path) {
            const std::uint8_t bytes[] = {0x89, 'P', 'N', 'G'};
            platform::WriteFileAtomically(path, bytes);
            return true;
        });
        game_ = std::make_unique<game::Game>(*host_, game::GameOptions{{1080, 1920}, folder_});
        game_->Start();
        Frame();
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
            else if (action < 700 && BoardShown())
                RandomStroke();
            else if (action < 800 && BoardShown())
                SolutionStroke();
            else if (action < 830 && BoardShown())
                SolveLevel();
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

    // Every pair along its solver path, in a random order.
    void SolveLevel() {
        const levels::solver::Solution* solution = SolutionOfShownLevel();
        if (!solution) return RandomStroke();
        std::vector<std::size_t> order(solution->size());
        for (std::size_t p = 0; p < order.size(); ++p)
            order[p] = p;
        std::shuffle(order.begin(), order.end(), rng_);
        for (std::size_t p : order) {
            const auto& path = (*solution)[p];
            Press(At(path.front()));
            for (std::size_t i = 1; i + 1 < path.size(); ++i)
                Move(At(path[i]));
            Release(At(path.back()));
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

    void Frame() {
        bool wasComplete = game_->board.levelComplete;
        game_->RunFrame(1.0f / 60);
        Input().pressedThisFrame = Input().releasedThisFrame = false;
        Input().backKey = false;
        ++frames_;
        if (!wasComplete && game_->board.levelComplete) ++solves;
        const ObjectController& r = game_->objects;
        const bool timed = game_->Prefs().GetInt("TimeTrack") == 1;
        const std::pair<const char*, bool> shown[] = {
            {"home", r.HomeScene.ActiveInHierarchy()},
            {"pack of 60", r.Level60.ActiveInHierarchy()},
            {"pack of 90", r.Level90.ActiveInHierarchy()},
            {"timed setup", r.TimeTrack.ActiveInHierarchy()},
            {"statistics", r.Stats.ActiveInHierarchy()},
            {"board", BoardShown() && !timed},
            {"timed board", BoardShown() && timed},
            {"result dialog", r.WellPlayed.ActiveInHierarchy()},
            {"rating prompt", r.RateUsPopUp.ActiveInHierarchy()},
            {"sliding", BoardShown() && r.BoardObject.GetAnimator().GetInteger("Level") != 0}};
        for (const auto& [name, on] : shown)
            screenFrames[name] += on;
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
    long frames_ = 0;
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
    const char* usage =
        "usage: dotlink-random-play [--frames N] [--seed S] [--max-findings K] [--trace FILE]\n";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--trace" && i + 1 < argc) {
            traceFile = argv[++i];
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
        findings = play.findings;
        played = play.Frames();
        solves = play.solves;
        restarts = play.restarts;
        taps = play.taps;
        strokes = play.strokes;
        std::cout << "frames whose shapes were compared with the board state: "
                  << play.framesCompared << "\n";
        std::cout << "frames per screen:";
        for (const auto& [name, count] : play.screenFrames)
            std::cout << " " << name << " " << count << ";";
        std::cout << "\n";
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
