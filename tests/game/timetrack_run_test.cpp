// Timed runs driven through the controllers: the draws of a run, the clock, solves and the
// time-up dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "levels/solver/solver.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A whole game on a headless host, advanced by hand one frame at a time, so clock checks depend on
// frames run and not on real time.
struct TimedGame {
    explicit TimedGame(std::uint64_t seed = 1) : host(seed), game(host, {}) {
        game.Start();
        game.RunFrame(kFrame);
    }
    // What the setup page does: the two choices, then the start button.
    void Start(int board, int time) {
        // The page is shown by hand, as the helper skips the home screen's own button.
        game.objects.HomeScene.SetActive(false);
        game.objects.TimeTrack.SetActive(true);
        game.buttons.SetTimeTrackBoard(board);
        game.buttons.SetTimeTrackTime(time);
        game.buttons.SetPlay();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            game.RunFrame(kFrame);
    }
    // Rounds to the nearest whole frame, so 0.2 seconds is 12 frames and float error cannot drop
    // one.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    std::string Label(const char* name) {
        platform::GameObject found = game.Runtime().GetScene().Find(name);
        // A label that is not found gives a text no check expects, so the comparison fails without
        // touching an empty object.
        return found ? found.Text().text : "(hidden)";
    }
    std::string Caption() { return game.objects.LevelText.Text().text; }
    int Pref(const char* key) { return game.Prefs().GetInt(key); }
    bool DialogShown() { return game.objects.WellPlayed.ActiveInHierarchy(); }
    const std::vector<int>& List() { return game.levels.RandomTimetrackLevels; }

    // The pointer is set in screen coordinates, so the box's world position goes through the main
    // camera first.
    void PointerAt(int box) {
        auto world = game.board.GetPosition(box);
        auto screen = game.Runtime().MainCamera().WorldToScreenPoint({world.x, world.y, 0});
        game.Runtime().Input().position = {screen.x, screen.y};
    }
    // One drag per pair along the solver's paths, as a finger would draw them.
    void SolveBoard() {
        // The pairs are copied into the puzzle before any drag, because the last drag solves the
        // board and the game then loads another level.
        const auto& dots = game.levels.GetDotPosition();
        levels::solver::Puzzle puzzle{game.levels.GetTotalRow(), {}};
        for (const auto& pair : dots)
            puzzle.pairs.push_back({pair[0], pair[1]});
        auto solution = levels::solver::FindSolution(puzzle);
        // A failed ASSERT leaves only this helper; the calling test carries on with the board
        // unsolved.
        ASSERT_TRUE(solution) << "level " << game.levels.GetLevelNo();
        platform::InputState& input = game.Runtime().Input();
        for (const auto& path : *solution) {
            // The press gets a frame of its own, then each box along the path gets one, so no box
            // is jumped over. The release has its own frame too, which ends this drag before the
            // next begins.
            PointerAt(path.front());
            input.pressedThisFrame = input.held = true;
            game.RunFrame(kFrame);
            for (std::size_t i = 1; i < path.size(); ++i) {
                PointerAt(path[i]);
                game.RunFrame(kFrame);
            }
            input.held = false;
            input.releasedThisFrame = true;
            game.RunFrame(kFrame);
        }
    }

    // Must stay above game: members are built in this order and destroyed in reverse, and game is
    // constructed from host.
    platform::headless::HeadlessHost host;
    game::Game game;
};

// Each test gets a fresh game with the default seed, 1.
struct TimedRun : ::testing::Test, TimedGame {};

TEST_F(TimedRun, StartShowsTheRunsLabelsAndLeavesTheIndex) {
    // The best for six by six at the longest time is kept under a key ending in 90, although that
    // run lasts 120 seconds.
    game.Prefs().SetInt("BestTT690", 4);
    // Both start away from zero, so the checks below can tell the count that a start resets from
    // the index it leaves alone.
    game.Prefs().SetInt("TTI", 7);
    game.Prefs().SetInt("TTS", 3);
    Start(2, 3);
    EXPECT_EQ(Caption(), "Time: 120");
    EXPECT_EQ(game.objects.LevelText.Text().color, (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(Label("Move"), "Solved: 0");
    EXPECT_EQ(Label("Best"), "Best: 4");
    EXPECT_EQ(Pref("TTS"), 0);
    EXPECT_EQ(Pref("TTI"), 7);
    EXPECT_EQ(Pref("TimeTrack"), 1);
    EXPECT_EQ(game.levels.GetTotalRow(), 6);
    EXPECT_EQ(Pref("Levels"), game.levels.GetLevelNo());
    EXPECT_EQ(game.board.MoveCount(), 0);
    // The caption shows whole seconds rounded down, so a single frame takes it from 120 to 119.
    Frames(1);
    EXPECT_EQ(Caption(), "Time: 119");
}

// Every run's first level and its list lie in the chosen band, and both ends of each band come
// up over enough runs.
TEST(TimedRunDraws, StayInTheBandAndReachItsEnds) {
    // Each board owns 150 consecutive levels: board 2 has 151 to 300.
    for (int board = 1; board <= 4; ++board) {
        const int lowest = (board - 1) * 150 + 1;
        const int highest = board * 150;
        std::set<int> seen;
        // 25 seeds with 8 loads each make 200 lists of 20 levels per board, enough for both ends
        // of a 150-level band to turn up. The seeds are fixed, so the same ones are tried on each
        // run.
        for (std::uint64_t seed = 1; seed <= 25; ++seed) {
            TimedGame run(seed);
            run.Start(board, 2);
            for (int again = 0; again < 8; ++again) {
                if (again > 0) run.game.levels.LoadTimeTrack();
                const int first = run.game.levels.GetLevelNo();
                ASSERT_TRUE(first >= lowest && first <= highest) << first;
                // Board 1 is five by five and board 4 eight by eight.
                ASSERT_EQ(run.game.levels.GetTotalRow(), board + 4);
                const std::vector<int>& list = run.List();
                ASSERT_EQ(list.size(), 20u);
                // A set drops duplicates, so an equal size means that no level is listed twice.
                ASSERT_EQ(std::set<int>(list.begin(), list.end()).size(), 20u);
                for (int level : list)
                    ASSERT_TRUE(level >= lowest && level <= highest) << level;
                seen.insert(first);
                seen.insert(list.begin(), list.end());
            }
        }
        EXPECT_TRUE(seen.count(lowest)) << "board " << board;
        EXPECT_TRUE(seen.count(highest)) << "board " << board;
    }
}

// Without arguments the fetch makes one draw from the stored board's band. A level already listed
// is not added again, so a call may leave the list as it was, and 200 calls add fewer than 200
// levels.
TEST_F(TimedRun, TopUpDrawsOnceAndNeverRepeats) {
    Start(1, 1);
    for (int call = 0; call < 200; ++call) {
        std::size_t before = List().size();
        game.levels.FetchRandomTimetrackLevels();
        ASSERT_LE(List().size(), before + 1);
    }
    EXPECT_GT(List().size(), 20u);
    EXPECT_EQ(std::set<int>(List().begin(), List().end()).size(), List().size());
    EXPECT_LE(*std::max_element(List().begin(), List().end()), 150);
    EXPECT_GE(*std::min_element(List().begin(), List().end()), 1);
}

// A range with fewer levels than a full list ends the fill once it has given all it has.
TEST_F(TimedRun, SmallRangesEndTheFill) {
    // Emptied first, so that the counts below come from these calls alone.
    game.levels.RandomTimetrackLevels = {};
    game.levels.FetchRandomTimetrackLevels(1, 1);
    EXPECT_EQ(List(), std::vector<int>{1});
    game.levels.FetchRandomTimetrackLevels(1, 1);
    EXPECT_EQ(List(), std::vector<int>{1});
    // Adds 5, 6 and 7 to the 1 already there, which makes four.
    game.levels.FetchRandomTimetrackLevels(5, 7);
    EXPECT_EQ(List().size(), 4u);
    // Board 9 names no band, so the fetch without arguments has nothing to draw from and the list
    // keeps its four.
    game.Prefs().SetInt("TTB", 9);
    game.levels.FetchRandomTimetrackLevels();
    EXPECT_EQ(List().size(), 4u);
}

TEST_F(TimedRun, BoardChoiceOutOfRangeStartsNoRun) {
    Start(3, 2);
    const int level = game.levels.GetLevelNo();
    const std::vector<int> list = List();
    // A second and a half off 60 leaves 58.5. A load that wrongly restarted the clock would show
    // 60 instead of 58.
    Frames(90);
    for (int stored : {0, 5, -1}) {
        game.Prefs().SetInt("TTB", stored);
        game.levels.LoadTimeTrack();
        EXPECT_EQ(game.levels.GetLevelNo(), level) << stored;
        EXPECT_EQ(List(), list) << stored;
        EXPECT_EQ(Caption(), "Time: 58") << stored;
    }
}

TEST_F(TimedRun, ClockEndsAfterALittleMoreThanLengthLessOneSecond) {
    for (int time : {1, 2, 3}) {
        const int length = time == 1 ? 30 : time == 2 ? 60 : 120;
        Start(1, time);
        EXPECT_EQ(Caption(), "Time: " + std::to_string(length));
        Frames(1);
        EXPECT_EQ(Caption(), "Time: " + std::to_string(length - 1));
        Wait(static_cast<float>(length) - 1.1f);
        EXPECT_EQ(Caption(), "Time: 1") << length;
        EXPECT_FALSE(DialogShown()) << length;
        Wait(0.2f);
        EXPECT_EQ(Caption(), "Time: 0") << length;
        EXPECT_TRUE(DialogShown()) << length;
        EXPECT_EQ(Label("Well played"), "Times up !");
        // Hidden by hand, so the next length's check that no dialog is up yet does not see this
        // one.
        game.objects.WellPlayed.SetActive(false);
    }
}

// A stored duration that is none of the choices is repaired to one minute, the first visit's
// choice, with that choice's best; before the first run it would have left no time at all.
TEST_F(TimedRun, DurationOutOfRangeIsRepairedToOneMinute) {
    // Five by five at 60 seconds. The run starts at 30 seconds, so a best of 6 can only be read
    // once the choice has been repaired.
    game.Prefs().SetInt("BestTT560", 6);
    Start(1, 1);
    for (const int stored : {5, 0, -1, 2147483647}) {
        SCOPED_TRACE(stored);
        // Written straight to the preferences, as an edited entry would be.
        game.Prefs().SetInt("TTT", stored);
        game.levels.LoadTimeTrack();
        EXPECT_EQ(Pref("TTT"), 2);
        EXPECT_EQ(Caption(), "Time: 60");
        EXPECT_EQ(Label("Best"), "Best: 6");
        Frames(1);
        EXPECT_EQ(Caption(), "Time: 59");
    }
}

TEST_F(TimedRun, PauseFreezesClockAndInputUntilResumed) {
    Start(2, 2);
    // Leaves 49.5 seconds. The half second keeps the caption well away from a change, so the few
    // frames run below cannot blur the result.
    Wait(10.5f);
    EXPECT_EQ(Caption(), "Time: 49");
    game.buttons.SetTimeTrackPlayPause();
    EXPECT_EQ(Pref("Pause"), 1);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(Label("Well played"), "Paused");
    EXPECT_TRUE(game.objects.WellPlayed.FindChild("Resume").ActiveSelf());
    EXPECT_FALSE(game.objects.WellPlayed.FindChild("Play again").ActiveSelf());
    Wait(20);
    EXPECT_EQ(Caption(), "Time: 49");
    // A press on a dot would start a move if the pause did not block it.
    PointerAt(game.levels.GetDotPosition()[0][0]);
    game.Runtime().Input().pressedThisFrame = game.Runtime().Input().held = true;
    Frames(1);
    EXPECT_EQ(game.board.MoveCount(), 0);
    // Released away from the press, so no control under the dot is clicked.
    game.Runtime().Input().position = {1, 1};
    game.Runtime().Input().held = false;
    game.Runtime().Input().releasedThisFrame = true;
    Frames(1);

    game.buttons.SetTimeTrackPlayPause();
    EXPECT_EQ(Pref("Pause"), 0);
    EXPECT_FALSE(DialogShown());
    // The paused frames cost nothing: 49.5 less 0.4 is 49.1, still shown as 49, and another 0.2
    // brings it to 48.9.
    Wait(0.4f);
    EXPECT_EQ(Caption(), "Time: 49");
    Wait(0.2f);
    EXPECT_EQ(Caption(), "Time: 48");
    // The same press as during the pause now counts, which shows that the pause blocked it and not
    // a wrong position.
    PointerAt(game.levels.GetDotPosition()[0][0]);
    game.Runtime().Input().pressedThisFrame = game.Runtime().Input().held = true;
    Frames(1);
    EXPECT_EQ(game.board.MoveCount(), 1);
}

TEST_F(TimedRun, HiddenBoardStopsTheClock) {
    Start(1, 2);
    Wait(2.5f);
    // With 57.5 seconds left the board is hidden for 5 seconds. Had the clock gone on, the caption
    // would be 52.
    game.objects.BoardObject.SetActive(false);
    Wait(5);
    game.objects.BoardObject.SetActive(true);
    Frames(1);
    EXPECT_EQ(Caption(), "Time: 57");
}

TEST_F(TimedRun, SolvesCountAndLoadTheNextLevelAtOnce) {
    Start(1, 3);
    // A start leaves the stored index alone, so it is set here; solve n then moves on to entry n
    // of the list.
    game.Prefs().SetInt("TTI", 0);
    for (int solved = 1; solved <= 3; ++solved) {
        SolveBoard();
        EXPECT_EQ(Pref("TTS"), solved);
        EXPECT_EQ(Label("Move"), "Solved: " + std::to_string(solved));
        EXPECT_EQ(Pref("TTI"), solved);
        EXPECT_EQ(game.levels.GetLevelNo(), List()[solved]);
        EXPECT_EQ(Pref("Levels"), List()[solved]);
        EXPECT_EQ(game.board.MoveCount(), 0);
        EXPECT_FALSE(game.board.levelComplete);
        // The best on show does not follow the count while the run is still going.
        EXPECT_EQ(Label("Best"), "Best: 0");
    }
    // Time for a late dialog to appear: a solve within a run must not open one.
    Wait(0.6f);
    EXPECT_FALSE(DialogShown());
}

TEST_F(TimedRun, LastEntryWrapsToTheFirstAfterOneMoreDraw) {
    Start(4, 3);
    // The last of the 20 entries, so the next solve has to wrap.
    game.Prefs().SetInt("TTI", 19);
    const std::vector<int> before = List();
    SolveBoard();
    EXPECT_EQ(Pref("TTI"), 0);
    // The extra draw may hit a level already listed, so both 20 and 21 are right. The entries from
    // before must keep their places.
    ASSERT_GE(List().size(), 20u);
    ASSERT_LE(List().size(), 21u);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), List().begin()));
    EXPECT_EQ(game.levels.GetLevelNo(), List()[0]);
    EXPECT_EQ(game.levels.GetTotalRow(), 8);
}

// A hand-edited index outside the list starts it again from the top, the largest integer too
// (one more would overflow).
TEST_F(TimedRun, IndexOutsideTheListStartsAgainFromTheTop) {
    // 20 is the first index past the end of a freshly drawn list.
    for (int stored : {-5, 20, 1000, INT_MAX, INT_MIN}) {
        Start(1, 3);
        game.Prefs().SetInt("TTI", stored);
        SolveBoard();
        EXPECT_EQ(Pref("TTI"), 0) << stored;
        EXPECT_EQ(game.levels.GetLevelNo(), List()[0]) << stored;
    }
}

TEST_F(TimedRun, TimeUpTextsAndBestScore) {
    struct Case {
        int solved, best;
        const char* line;
        int stored;
    };
    // Covers no solves, the singular, a beaten best, an equal one and a lower score, which must
    // leave the stored 3 alone.
    const Case cases[] = {{0, 0, "You have competed 0 puzzles.", 0},
                          {1, 0, "You have competed 1 puzzle.", 1},
                          {2, 1, "You have competed 2 puzzles.", 2},
                          {2, 2, "You have competed 2 puzzles.", 2},
                          {1, 3, "You have competed 1 puzzle.", 3}};
    for (const Case& c : cases) {
        game.Prefs().SetInt("BestTT690", c.best);
        Start(2, 3);
        // Set after the start, which resets the count to zero. The end of the run is then called
        // directly, without waiting for the clock.
        game.Prefs().SetInt("TTS", c.solved);
        game.board.LevelCompleteTimeTrack();
        EXPECT_EQ(Label("Moves"), c.line);
        EXPECT_EQ(Pref("BestTT690"), c.stored) << c.solved << " over " << c.best;
        EXPECT_EQ(Label("Well played"), "Times up !");
        const platform::GameObject& dialog = game.objects.WellPlayed;
        for (const char* hidden : {"X", "Dot", "Resume"})
            EXPECT_FALSE(dialog.FindChild(hidden).ActiveSelf()) << hidden;
        EXPECT_TRUE(dialog.FindChild("Play again").ActiveSelf());
        EXPECT_FALSE(game.objects.NextLevelWellPlayed.ActiveSelf());
        dialog.SetActive(false);
    }
    // Nothing is stored under a key made from the run's real length.
    EXPECT_EQ(Pref("BestTT6120"), 0);
}

// The pause button stays on after time is up; resuming brings the time-up dialog back.
TEST_F(TimedRun, PauseAfterTimeUp) {
    Start(1, 1);
    // Past the end, which comes soon after 29 seconds of a 30-second run.
    Wait(29.5f);
    ASSERT_EQ(Label("Well played"), "Times up !");
    EXPECT_TRUE(game.objects.PlayPause.ActiveInHierarchy());
    game.buttons.SetTimeTrackPlayPause();
    EXPECT_EQ(Pref("Pause"), 1);
    EXPECT_EQ(Label("Well played"), "Paused");
    // The finished clock must not put its own dialog over the pause while paused.
    Frames(5);
    EXPECT_EQ(Label("Well played"), "Paused");
    game.buttons.SetTimeTrackPlayPause();
    // The time-up dialog is checked after a frame has run, not straight after the resume.
    Frames(1);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(Label("Well played"), "Times up !");
    EXPECT_EQ(Caption(), "Time: 0");
}

}  // namespace
