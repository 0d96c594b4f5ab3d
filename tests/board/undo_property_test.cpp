// Undo and restart against plain play: seeded random strokes on levels of every size. Playing
// strokes 1 ... k and then Undo must give exactly what strokes 1 ... k - 1 gave (the stroke
// taken back being the last one that changed anything); playing stroke k again then gives what
// it gave the first time; undoing over and over, or restarting, gives the level as loaded; and
// hints solve the board left by the strokes in at most one hint per pair.

#include <algorithm>
#include <random>

#include "board_test_support.h"
#include "levels/solver/solver.h"
#include "levels/table/level_table.h"
#include "menus/help_buttons.h"

namespace {

using boardtest::BoardGame;
using boardtest::Filled;
using platform::Vec2;

// What the player sees of the board and what it holds: its paths, the move count, every label
// of the board screen ("Moves: ", "Best: ", "Filled: ", the caption) with its colour, and the
// number of objects the board is drawn with.
struct Snapshot {
    std::vector<std::string> paths;
    int moves;
    std::vector<std::string> labels;
    platform::Color captionColor;
    int boardObjects;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    out << "moves " << s.moves << " (" << s.captionColor.r << " " << s.captionColor.g << " "
        << s.captionColor.b << ") " << s.boardObjects << " objects";
    for (const std::string& label : s.labels)
        out << " \"" << label << "\"";
    for (const std::string& line : s.paths)
        out << "\n  " << line;
    return out;
}

// A pointer action of a stroke, in screen pixels.
struct Action {
    enum Kind { Press, Move, Release } kind;
    Vec2 at;
};
using Stroke = std::vector<Action>;

class UndoPlayer {
public:
    UndoPlayer(int size, unsigned seed) : rng_(seed) {
        int first = levels::BandFirstLevel(size);
        g_.Open(Pick(first, first + levels::kBandLength - 1), 1, Pick(1, 60));
    }

    void Run(int strokeCount) {
        std::vector<Snapshot> after{Take()};
        std::vector<Stroke> strokes;
        std::vector<int> changed;  // strokes that changed anything, in order
        for (int k = 1; k <= strokeCount && !::testing::Test::HasFailure(); ++k) {
            strokes.push_back(NewStroke());
            Play(strokes.back());
            after.push_back(Take());
            if (g_.board().levelComplete) {
                EXPECT_FALSE(Enabled("Undo")) << "a solve cannot be undone";
                EXPECT_FALSE(Enabled("Restart"));
                return;
            }
            if (after[k] != after[k - 1]) changed.push_back(k);
            ASSERT_EQ(Enabled("Undo"), !changed.empty()) << "after stroke " << k;
            if (changed.empty()) continue;

            g_.Sounds();
            Tap("Undo");
            int last = changed.back();
            ASSERT_EQ(Take(), after[last - 1]) << "undo after stroke " << k << " of " << Where();
            EXPECT_EQ(g_.Sounds(), std::vector<std::string>{"ButtonClick"});
            for (int j = last; j <= k; ++j)
                Play(strokes[j - 1]);
            ASSERT_EQ(Take(), after[k])
                << "stroke " << last << " to " << k << " again, " << Where();
        }
        if (::testing::Test::HasFailure()) return;

        int undos = 0;
        while (Enabled("Undo") && undos <= strokeCount) {
            Tap("Undo");
            ++undos;
        }
        EXPECT_EQ(undos, static_cast<int>(changed.size()));
        EXPECT_EQ(Take(), after[0]) << "undone to the start, " << Where();

        for (const Stroke& stroke : strokes)
            Play(stroke);
        ASSERT_EQ(Take(), after.back()) << Where();
        Tap("Restart");
        EXPECT_EQ(Take(), after[0]) << "restarted, " << Where();
        EXPECT_FALSE(Enabled("Undo"));

        // From the board the strokes leave, every hint completes one more pair for good.
        for (const Stroke& stroke : strokes)
            Play(stroke);
        int hints = 0;
        while (!g_.board().levelComplete && hints <= N()) {
            Tap("Hint");
            ++hints;
        }
        EXPECT_TRUE(g_.board().levelComplete) << Where();
        EXPECT_LE(hints, N()) << Where();
    }

private:
    int N() { return g_.board().TotalRow; }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    std::string Where() { return "level " + std::to_string(g_.game.levels.GetLevelNo()); }

    platform::GameObject Button(const char* name) {
        return g_.game.objects.BoardScene.FindChild(name);
    }
    // Whether the button takes a tap; its icon must say the same, dimmed when it does not.
    bool Enabled(const char* name) {
        const platform::GameObject button = Button(name);
        const bool enabled = button.ReadButton()->enabled;
        const platform::Color ink = enabled ? menus::kHelpIconColor : menus::kHelpIconDisabledColor;
        const platform::GameObject icon = button.FindChild("Icon");
        for (int i = 0; icon && i < icon.ChildCount(); ++i)
            EXPECT_TRUE(icon.Child(i).ReadImage()->color == ink) << name << " icon part " << i;
        return enabled;
    }
    void Tap(const char* name) {
        Vec2 at = g_.runtime().ScreenRectOf(Button(name)).Centre();
        g_.PressAt(at);
        g_.ReleaseAt(at);
        g_.input().pressedThisFrame = g_.input().releasedThisFrame = false;
    }

    Snapshot Take() {
        const ObjectController& registry = g_.game.objects;
        std::vector<std::string> labels;
        for (int i = 0; i < registry.BoardScene.ChildCount(); ++i) {
            platform::GameObject child = registry.BoardScene.Child(i);
            if (child.ActiveInHierarchy() && child.HasText() && !child.HasButton())
                labels.push_back(child.Name() + ": " + child.Text().text);
        }
        return {g_.Paths(), g_.board().MoveCount(), labels, registry.LevelText.Text().color,
                g_.CountUnderBoard()};
    }

    void Play(const Stroke& stroke) {
        for (const Action& action : stroke) {
            switch (action.kind) {
                case Action::Press:
                    g_.PressAt(action.at);
                    break;
                case Action::Move:
                    g_.MoveTo(action.at);
                    break;
                case Action::Release:
                    g_.ReleaseAt(action.at);
                    break;
            }
            g_.input().pressedThisFrame = g_.input().releasedThisFrame = false;
        }
    }

    // Somewhere inside the box, or anywhere on the screen now and then.
    Vec2 Inside(int box) {
        if (Chance(0.04)) {
            const auto& screen = g_.runtime().GetScreen();
            return {std::uniform_real_distribution<float>(0, screen.width)(rng_),
                    std::uniform_real_distribution<float>(0, screen.height)(rng_)};
        }
        Vec2 c = g_.Centre(box);
        float half = g_.view().DistanceHorizontal() * 0.4f;
        std::uniform_real_distribution<float> off(-half, half);
        return {c.x + off(rng_), c.y + off(rng_)};
    }
    int Dot() {
        const auto& pairs = g_.game.levels.GetDotPosition();
        return pairs[Pick(0, static_cast<int>(pairs.size()) - 1)][Pick(0, 1)];
    }
    int PathBox() {
        std::vector<int> boxes;
        const board::BoardState& state = g_.board().State();
        for (bool completed : {true, false})
            for (int c = 0; c < state.ColourCount(); ++c)
                if (const auto& record = completed ? state.Completed(c) : state.Unfinished(c))
                    for (int box : Filled(record->boxes))
                        boxes.push_back(box);
        return boxes.empty() ? Dot() : boxes[Pick(0, static_cast<int>(boxes.size()) - 1)];
    }
    int Neighbour(int box) {
        int n = N(), r = (box - 1) / n, c = (box - 1) % n;
        static const int kSteps[][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        const auto& s = kSteps[Pick(0, 3)];
        return std::clamp(r + s[0], 0, n - 1) * n + std::clamp(c + s[1], 0, n - 1) + 1;
    }

    // A wandering stroke, or one along a pair's solution path (whole or in part, with a step
    // aside and back now and then), so that cuts, back-ups and completions all come up.
    Stroke NewStroke() {
        Stroke stroke;
        std::vector<int> boxes;
        if (Chance(0.3)) {
            const auto& path = SolutionPaths()[Pick(0, N() - 1)];
            boxes.assign(path.begin(), path.end());
            if (Chance(0.5)) std::reverse(boxes.begin(), boxes.end());
            boxes.resize(Chance(0.5) ? boxes.size() : Pick(1, static_cast<int>(boxes.size())));
        } else {
            boxes.push_back(Chance(0.5) ? Dot() : Chance(0.5) ? PathBox() : Pick(1, N() * N()));
            for (int i = Pick(0, 2 * N()); i > 0; --i)
                boxes.push_back(Neighbour(boxes.back()));
        }
        stroke.push_back({Action::Press, Inside(boxes.front())});
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            stroke.push_back({Action::Move, Inside(boxes[i])});
            if (Chance(0.1)) {
                stroke.push_back({Action::Move, Inside(Neighbour(boxes[i]))});
                stroke.push_back({Action::Move, Inside(boxes[i])});
            }
        }
        stroke.push_back({Action::Release, Inside(boxes.back())});
        return stroke;
    }

    const levels::solver::Solution& SolutionPaths() {
        if (!solution_) {
            levels::solver::Puzzle puzzle{N(), {}};
            for (const auto& pair : g_.game.levels.GetDotPosition())
                puzzle.pairs.push_back({pair[0], pair[1]});
            solution_ = levels::solver::FindSolution(puzzle);
        }
        return *solution_;
    }

    BoardGame g_;
    std::mt19937 rng_;
    std::optional<levels::solver::Solution> solution_;
};

TEST(UndoProperty, StrokesTakenBackGiveWhatFewerStrokesGave) {
    for (int size = 5; size <= 8; ++size)
        for (unsigned seed = 1; seed <= 12 && !::testing::Test::HasFailure(); ++seed) {
            SCOPED_TRACE("size " + std::to_string(size) + " seed " + std::to_string(seed));
            UndoPlayer(size, seed * 7919 + size).Run(24);
        }
}

}  // namespace
