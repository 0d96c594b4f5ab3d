// Random presses, drags and releases on levels of every size, with the board's invariants
// checked after every frame.

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>

#include "board_test_support.h"
#include "levels/solver/solver.h"
#include "levels/table/level_table.h"
#include "record_checks.h"
#include "state_match.h"

namespace {

using boardtest::BoardGame;
using boardtest::Filled;
using platform::GameObject;
using platform::Vec2;

// Plays one BoardGame with seeded random actions. Strokes, taps and idle waits all pass through
// Frame, which steps the game once and then runs CheckFrame, so a broken invariant is caught in
// the frame that breaks it. A failed ASSERT only leaves the helper it stands in; Play therefore
// polls HasFailure between steps.
class RandomPlayer {
public:
    // Keeps a reference to the game, which must outlive the player.
    RandomPlayer(BoardGame& game, unsigned seed) : g(game), rng(seed) {}

    void Play(int size, long frames) {
        size_ = size;
        OpenRandomLevel();
        // The limit counts from the frame noted at the first level opening and is tested only
        // between steps, so the last action may run past it.
        while (g.runtime().FrameCount() < frames + startFrame_ && !::testing::Test::HasFailure())
            Step();
    }

    long framesChecked = 0;
    // Adds one per colour per frame while a completed record stands, so a path that stays joined
    // for ten frames can add ten.
    long completions = 0;
    long solves = 0;
    long levelLoads = 0;

private:
    // Read anew on each call, because a level load can change the board's size even in the middle
    // of a stroke.
    int N() { return g.board().TotalRow; }
    // Both ends are included, so callers that pick an index pass size - 1; lo must not exceed hi.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }

    void OpenRandomLevel() {
        // Seven times in ten the level comes from the band of the requested size, otherwise from
        // any band of 5 to 8, so boards of different sizes follow one another in one game.
        int first = levels::BandFirstLevel(Chance(0.7) ? size_ : Pick(5, 8));
        int level = Pick(first, first + levels::kBandLength - 1);
        // Negative means no level has been opened yet; later openings leave the first value alone.
        if (startFrame_ < 0) startFrame_ = g.runtime().FrameCount();
        g.Open(level, 1, Pick(1, 60), false);
        ++levelLoads;
        CheckOnlyTheBoardRemains();
        Frame();
    }

    // A level change while the pointer may be down, as a timed run's next level does.
    void LoadLevelNow() {
        int first = levels::BandFirstLevel(Pick(5, 8));
        g.game.levels.SetLevel(Pick(first, first + levels::kBandLength - 1));
        g.game.levels.LoadLevel();
        ++levelLoads;
        CheckOnlyTheBoardRemains();
        Frame();
    }

    void Frame() {
        bool wasComplete = g.board().levelComplete;
        g.Frame();
        // The press and release flags last exactly one frame, while held stays set until Release
        // or Tap clears it.
        g.input().pressedThisFrame = false;
        g.input().releasedThisFrame = false;
        // Counts only the change from unsolved to solved, so a board that stays complete for many
        // frames adds one.
        if (!wasComplete && g.board().levelComplete) ++solves;
        CheckFrame();
    }
    void Press(Vec2 at) {
        g.input().position = at;
        g.input().pressedThisFrame = true;
        g.input().held = true;
        Frame();
    }
    void Move(Vec2 at) {
        g.input().position = at;
        Frame();
    }
    void Release(Vec2 at) {
        g.input().position = at;
        g.input().held = false;
        g.input().releasedThisFrame = true;
        Frame();
    }
    // Down and up within one frame.
    void Tap(Vec2 at) {
        g.input().position = at;
        g.input().pressedThisFrame = true;
        g.input().held = false;
        g.input().releasedThisFrame = true;
        Frame();
    }

    Vec2 Centre(int box) { return g.Centre(box); }
    // Somewhere inside the box, not only its centre.
    Vec2 Inside(int box) {
        Vec2 c = Centre(box);
        // Less than half the distance, so the point keeps clear of the box's edge: with a distance
        // of 100 the offset is at most 45 either way.
        float half = g.view().DistanceHorizontal() * 0.45f;
        std::uniform_real_distribution<float> off(-half, half);
        return {c.x + off(rng), c.y + off(rng)};
    }
    Vec2 AnyPoint() {
        const auto& screen = g.runtime().GetScreen();
        // Reaches 20 pixels beyond each edge, so presses, moves and releases off the screen are
        // tried too.
        std::uniform_real_distribution<float> x(-20.0f, screen.width + 20.0f);
        std::uniform_real_distribution<float> y(-20.0f, screen.height + 20.0f);
        return {x(rng), y(rng)};
    }
    int RandomBox() { return Pick(1, N() * N()); }
    int RandomDot() {
        const auto& pairs = g.game.levels.GetDotPosition();
        return pairs[Pick(0, static_cast<int>(pairs.size()) - 1)][Pick(0, 1)];
    }
    // Picks evenly among the boxes of all recorded paths, so a longer path is hit more often. With
    // nothing drawn it falls back to a dot.
    int RandomPathBox() {
        std::vector<int> boxes;
        auto v = g.view();
        const board::BoardState& state = v.State();
        for (bool completed : {true, false})
            for (int c = 0; c < state.ColourCount(); ++c)
                if (const auto& record = completed ? state.Completed(c) : state.Unfinished(c))
                    for (int box : Filled(record->boxes))
                        boxes.push_back(box);
        if (boxes.empty()) return RandomDot();
        return boxes[Pick(0, static_cast<int>(boxes.size()) - 1)];
    }
    // A box reached by one step: mostly a neighbour, sometimes a diagonal or a jump.
    int StepFrom(int box) {
        int n = N(), r = (box - 1) / n, c = (box - 1) % n;
        // Of the 16 entries, 8 are single orthogonal steps, 3 diagonals, 4 jumps of two and 1
        // stays put. The pick below must cover exactly this many.
        static const int kSteps[][2] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0}, {0, 1}, {0, -1},
                                        {1, 0}, {-1, 0}, {1, 1},  {-1, 1}, {0, 2}, {2, 0},
                                        {0, 0}, {1, -1}, {-2, 0}, {0, -2}};
        const auto& s = kSteps[Pick(0, 15)];
        int nr = r + s[0], nc = c + s[1];
        // A step off the board stays where it is. On a 5 x 5 board, box 5 is row 0, column 4; a
        // step right gives column 5, so 5 is returned, while box 13 stepping down gives 18.
        if (nr < 0 || nr >= n || nc < 0 || nc >= n) return box;
        return nr * n + nc + 1;
    }

    void Step() {
        if (g.board().levelComplete) {
            for (int i = 0; i < 35; ++i)
                Frame();  // the result dialog comes up
            // The board ignores the pointer while this dialog is shown, so it is hidden before the
            // next level is played.
            g.game.objects.WellPlayed.SetActive(false);
            OpenRandomLevel();
            return;
        }
        // Each threshold is a share of 200: random strokes take 90 (45%), solver strokes 60 (30%),
        // and whole solves 6 (3%).
        int action = Pick(0, 199);
        if (action < 90)
            RandomStroke();
        else if (action < 150)
            SolutionStroke();
        else if (action < 164)
            BackAndForth();
        else if (action < 170)
            SolveLevel();
        else if (action < 172)
            LoadLevelNow();
        else if (action < 178)
            ToggleLabels();
        else if (action < 180)
            OpenRandomLevel();
        else if (action < 186)
            Tap(Chance(0.5) ? Inside(RandomDot()) : Inside(RandomPathBox()));
        else
            for (int i = Pick(1, 3); i > 0; --i)
                Frame();
    }

    void RandomStroke() {
        // Half the strokes start on a dot, a quarter on a drawn path and a quarter on any box.
        int start = Chance(0.5) ? RandomDot() : Chance(0.5) ? RandomPathBox() : RandomBox();
        Press(Chance(0.9) ? Inside(start) : AnyPoint());
        // The walk goes on from the chosen box even when the press landed elsewhere, so some moves
        // begin far from the press.
        int at = start;
        for (int i = Pick(0, 3 * N()); i > 0; --i) {
            if (Chance(0.05)) {
                Move(AnyPoint());
                continue;
            }
            at = StepFrom(at);
            Move(Inside(at));
            if (Chance(0.005)) LoadLevelNow();
            // The load above may have brought a smaller board: box 60 of an 8 x 8 does not exist
            // among the 25 boxes of a 5 x 5, so the walk restarts on a valid one.
            if (at > N() * N()) at = RandomBox();
        }
        Release(Chance(0.85) ? Inside(StepFrom(at)) : AnyPoint());
    }

    // Drags along the solver's path of one pair, from either dot, stopping early at times.
    void SolutionStroke() {
        const auto& path = SolutionPaths()[Pick(0, N() - 1)];
        // Copied because the path belongs to the cached solution, which the reversal below must
        // not change.
        std::vector<int> boxes(path.begin(), path.end());
        if (Chance(0.5)) std::reverse(boxes.begin(), boxes.end());
        std::size_t from = Chance(0.8) ? 0 : Pick(0, static_cast<int>(boxes.size()) - 1);
        // Never before from; when the two are equal the stroke is a press and release on one box.
        std::size_t to = Chance(0.7) ? boxes.size() - 1 : Pick(from, boxes.size() - 1);
        bool detours = Chance(0.3);
        Press(Centre(boxes[from]));
        for (std::size_t i = from + 1; i < to; ++i) {
            Move(Centre(boxes[i]));
            if (detours && Chance(0.3)) {  // a step aside and back: a back-up
                Move(Centre(Neighbour(boxes[i])));
                Move(Centre(boxes[i]));
            }
        }
        // Without this move the last box is reached by the release alone, so both ways of ending a
        // stroke are tried.
        if (Chance(0.5) && to > from) Move(Centre(boxes[to]));
        Release(Centre(boxes[to]));
    }

    // Every pair along its solver path, in a random order, over whatever is drawn already.
    void SolveLevel() {
        // The solves PlayEverySize requires come chiefly from here, as random strokes seldom fill
        // a board.
        std::vector<int> order(N());
        for (int p = 0; p < N(); ++p)
            order[p] = p;
        std::shuffle(order.begin(), order.end(), rng);
        for (int p : order) {
            // A solved board takes no more strokes, so the remaining pairs are skipped.
            if (g.board().levelComplete) return;
            const auto& path = SolutionPaths()[p];
            Press(Centre(path.front()));
            for (std::size_t i = 1; i + 1 < path.size(); ++i)
                Move(Centre(path[i]));
            if (Chance(0.5)) Move(Centre(path.back()));
            Release(Centre(path.back()));
        }
    }

    // Steps forward and back over and over, far more often than a stroke has slots.
    // A few steps from a dot, then back and forth between two boxes.
    void BackAndForth() {
        int a = RandomDot();
        Press(Centre(a));
        for (int i = Pick(1, 3); i > 0; --i) {
            a = Neighbour(a);
            Move(Centre(a));
        }
        int b = Neighbour(a);
        // Between one and four times the number of boxes: 25 to 100 moves on a 5 x 5 board.
        for (int i = Pick(N() * N(), 4 * N() * N()); i > 0; --i) {
            Move(Centre(b));
            // After the swap a is the box under the pointer and b the one to return to.
            std::swap(a, b);
            if (Chance(0.02)) b = StepFrom(a);
        }
        Release(Centre(Chance(0.5) ? a : b));
    }

    // Clamps at the edge instead of refusing the step, so the result can be the box itself: going
    // up from box 1 gives 1.
    int Neighbour(int box) {
        int n = N(), r = (box - 1) / n, c = (box - 1) % n;
        static const int kSteps[][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        const auto& s = kSteps[Pick(0, 3)];
        int nr = std::clamp(r + s[0], 0, n - 1), nc = std::clamp(c + s[1], 0, n - 1);
        return nr * n + nc + 1;
    }

    void ToggleLabels() {
        prefkeys::ToggleFlag(g.prefs(), prefkeys::kColorLabel);
        g.board().DrawAllColorLabels();
        Frame();
    }

    // Solves each level once and keeps the answer. The returned reference stays valid as more
    // levels are added, since std::map does not move its elements.
    const levels::solver::Solution& SolutionPaths() {
        int level = g.game.levels.GetLevelNo();
        auto found = solutions_.find(level);
        if (found != solutions_.end()) return found->second;
        levels::solver::Puzzle puzzle{N(), {}};
        for (const auto& pair : g.game.levels.GetDotPosition())
            puzzle.pairs.push_back({pair[0], pair[1]});
        auto solution = levels::solver::FindSolution(puzzle, false);
        EXPECT_TRUE(solution) << "level " << level;
        // If the solver finds nothing, the failure is recorded and N one-box paths stand in, so
        // callers can still index the result until Play stops.
        return solutions_[level] = solution.value_or(levels::solver::Solution(N(), {1}));
    }

    bool Joins(int colour, const std::vector<int>& slots) {
        return record_checks::Joins(N(), g.game.levels.GetDotPosition()[colour], slots);
    }

    void CheckFrame() {
        ++framesChecked;
        auto v = g.view();
        const board::BoardState& state = v.State();
        for (int i = 0; i < state.ColourCount(); ++i) {
            const auto& done = state.Completed(i);
            // A colour has a completed record or an unfinished one, never both.
            ASSERT_FALSE(done && state.Unfinished(i)) << "two records " << Where(i);
            // At the frame's end, shapes removed during it are gone.
            bool counts = done && !done->segments.empty() && state.Present(done->segments[0]) &&
                          !state.Find(done->segments[0])->dying;
            // Judged from the boxes alone, while counts looks at the drawn shape; the two must
            // agree both ways. For the pair 1-17 on a 5 x 5 board, 1 6 7 12 joins, because 12 lies
            // next to 17.
            bool joins = done && Joins(i, done->boxes);
            ASSERT_EQ(counts, joins) << "completion " << Where(i);
            if (counts && !state.StrokeJoined()) ++completions;
        }
        // A joint dot or end cap sits on a box of some path or of the stroke.
        std::vector<bool> onPath(state.Joints().size(), false);
        auto mark = [&](const std::vector<int>& boxes) {
            for (int box : Filled(boxes))
                if (box < static_cast<int>(onPath.size())) onPath[box] = true;
        };
        for (int c = 0; c < state.ColourCount(); ++c)
            for (const auto* record : {&state.Completed(c), &state.Unfinished(c)})
                if (*record) mark((*record)->boxes);
        // The stroke in progress has its own slots outside the records, and its joints are allowed
        // as well.
        if (state.StrokeSlots()) mark(*state.StrokeSlots());
        for (std::size_t box = 1; box < onPath.size(); ++box)
            ASSERT_TRUE(!v.JointAt(static_cast<int>(box)) || onPath[box])
                << "a dot off every path on " << box << " " << Where(-1);

        std::string difference = matcher_.Difference(g.game);
        ASSERT_EQ(difference, "") << Where(-1);

        auto orphans = boardtest::Orphans(g);
        ASSERT_TRUE(orphans.empty())
            << orphans.size() << " orphans, first " << orphans[0] << " " << Where(-1);
    }

    // Run right after a level is drawn, with the old board's destruction applied as at the end
    // of a frame: nothing but the new grid, dots and labels may be left.
    void CheckOnlyTheBoardRemains() {
        // Without this, objects of the old board still waiting for destruction would be counted
        // below.
        g.runtime().GetScene().ApplyDestructions();
        int n = N();
        int perDot = g.prefs().GetInt(prefkeys::kColorLabel) == 1 ? 3 : 1;
        // n + 1 grid lines each way and two dots for each of n pairs, a labelled dot counting as
        // three objects. For n = 5 that is 12 + 10 = 22 without labels and 12 + 30 = 42 with them.
        ASSERT_EQ(g.CountUnderBoard(), 2 * (n + 1) + 2 * n * perDot) << Where(-1);
    }

    // Describes the moment of a failure, with every drawn path on its own line; a negative colour
    // leaves the colour out.
    std::string Where(int colour) {
        std::string text = "at frame " + std::to_string(g.runtime().FrameCount()) + ", level " +
                           std::to_string(g.game.levels.GetLevelNo());
        if (colour >= 0) text += ", colour " + std::to_string(colour);
        for (const std::string& line : g.Paths())
            text += "\n  " + line;
        return text;
    }

    BoardGame& g;
    // All choices draw from this one generator, so adding or removing a single draw changes the
    // rest of the run for the same seed.
    std::mt19937 rng;
    int size_ = 5;
    long startFrame_ = -1;
    std::map<int, levels::solver::Solution> solutions_;
    state_match::Matcher matcher_;
};

// The runtime reports an operation stopped by a missing object on std::cerr; this keeps those
// reports, while crashes and sanitizer reports still reach the terminal.
struct ErrorReports {
    // Uses text's buffer, so text must stay declared before saved: members are built in
    // declaration order.
    ErrorReports() : saved(std::cerr.rdbuf(text.rdbuf())) {}
    // Runs before text is destroyed, so std::cerr is never left pointing at a dead buffer.
    ~ErrorReports() { std::cerr.rdbuf(saved); }
    std::ostringstream text;
    std::streambuf* saved;
};

void PlayEverySize(long framesPerSize, unsigned seed) {
    ErrorReports reports;
    long frames = 0, solves = 0, loads = 0;
    for (int size = 5; size <= 8; ++size) {
        BoardGame g;
        // Each size gets a fresh game and its own seed, so one size can be replayed without the
        // others before it.
        RandomPlayer player(g, seed + size);
        player.Play(size, framesPerSize);
        frames += player.framesChecked;
        solves += player.solves;
        loads += player.levelLoads;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(reports.text.str(), "") << "an operation stopped on a missing object";
    // Guards against a run that passes without ever reaching the solved state; one solve over all
    // sizes is enough.
    EXPECT_GT(solves, 0);
    std::printf("%ld frames checked, %ld levels loaded, %ld solved\n", frames, loads, solves);
}

TEST(BoardRandomInput, InvariantsHoldAfterEveryFrame) {
    PlayEverySize(20000, 20261222);
}

}  // namespace
