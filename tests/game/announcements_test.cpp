// What a screen reader is told as a player goes through the game: each screen's name as it
// opens, each colour as it is joined, and how a level was solved.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/screen_tour.h"

namespace {

using Said = std::vector<std::string>;

// The fixture drives the game through one tour, and its helpers share that tour's queue of
// announcements. Take empties the queue, so each expectation covers just what was said since the
// previous Take, and a call added or dropped shifts what later ones see.
class Announcements : public ::testing::Test {
protected:
    Announcements() : tour_({390, 844}, [](game::Game&, const std::string&) {}) {}

    // What was said since the last look.
    Said Take() { return tour_.Host().TakeAnnouncements(); }
    // A failed ASSERT here returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void OpenEasyLevel(int button) {
        tour_.Tap("HomeScene/Easy");
        tour_.Tap("CurrentLevelNo/Button" + std::to_string(button));
        ASSERT_TRUE(tour_.WaitFor([&] { return AtRest(); }));
    }
    // An inactive board doesn't count as at rest, whatever its animator holds.
    bool AtRest() {
        const platform::GameObject& board = tour_.Game().objects.BoardObject;
        return board.ActiveInHierarchy() && board.GetAnimator().GetInteger("Level") == 0;
    }
    // One whole stroke from press to release. The list must hold at least one box, since its first
    // and last are read unchecked.
    void Draw(std::initializer_list<int> boxes) {
        auto centre = [&](int box) {
            return scene::BoxCentreOnScreen(tour_.Game().board, tour_.Game().Runtime(), box)
                .value_or(platform::Vec2{});
        };
        tour_.Press(centre(*boxes.begin()));
        for (int box : boxes)
            tour_.Move(centre(box));
        tour_.Release(centre(*(boxes.end() - 1)));
    }
    bool DialogShown() { return tour_.Game().objects.WellPlayed.ActiveInHierarchy(); }

    screen_tour::Tour tour_;
};

TEST_F(Announcements, EachScreenIsNamedOnceAsItOpens) {
    tour_.Seconds(1);
    EXPECT_EQ(Take(), Said{"Home"});
    const struct {
        const char* button;
        const char* said;
    } kSteps[] = {
        {"HomeScene/Easy", "Easy"},
        {"Level60/Home", "Home"},
        {"HomeScene/Stats", "Statistics"},
        {"Stats/Home", "Home"},
        {"HomeScene/Endless", "Endless"},
        {"Endless/Home", "Home"},
        {"HomeScene/Daily", "Daily"},
        {"Daily/Home", "Home"},
        {"HomeScene/Time Track", "Time Track"},
    };
    // The order matters: each button is on the screen that the step before opened. Comparing whole
    // lists makes a repeated name fail as well as a missing one.
    for (const auto& step : kSteps) {
        tour_.Tap(step.button);
        tour_.Seconds(1);
        EXPECT_EQ(Take(), Said{step.said}) << "after " << step.button;
    }
}

TEST_F(Announcements, TheBoardNamesEachLevelItShows) {
    ASSERT_NO_FATAL_FAILURE(OpenEasyLevel(3));
    EXPECT_EQ(Take(), (Said{"Home", "Easy", "Level 3"}));
    tour_.Seconds(1);
    EXPECT_EQ(Take(), Said{}) << "a board at rest says nothing more";
    tour_.Tap("NextButtonBoard");
    ASSERT_TRUE(tour_.WaitFor([&] { return AtRest(); }));
    // The extra second gives a second announcement of the level time to show up.
    tour_.Seconds(1);
    EXPECT_EQ(Take(), Said{"Level 4"});
}

TEST_F(Announcements, JoinsAndTheSolveAreToldWithTheVerdict) {
    ASSERT_NO_FATAL_FAILURE(OpenEasyLevel(1));
    Take();
    Draw({1, 6, 7});
    EXPECT_EQ(Take(), Said{}) << "an unfinished path joins nothing";
    Draw({1, 6, 7, 12, 17});
    EXPECT_EQ(Take(), Said{"red joined"});
    Draw({2, 3, 4, 5, 10});
    Draw({8, 13, 18, 23, 22, 21, 16, 11});
    Draw({9, 14, 15, 20});
    Draw({19, 24, 25});
    // Nothing was taken between these four strokes, so their joins come as one list in drawing
    // order.
    EXPECT_EQ(Take(), (Said{"green joined", "orange joined", "yellow joined", "cyan joined"}));
    ASSERT_TRUE(tour_.WaitFor([&] { return DialogShown(); }));
    // Six strokes for five colours: the red path was begun twice.
    EXPECT_EQ(Take(), Said{"Level solved in 6 moves, Well played"});

    tour_.Tap("WellPlayed/Play again");
    ASSERT_TRUE(tour_.WaitFor([&] { return !DialogShown(); }));
    // Drops what the replay itself announced before the second solve.
    Take();
    // The first path spells out its type because the loop can't deduce one from bare nested
    // braces.
    for (auto path : {std::initializer_list<int>{1, 6, 7, 12, 17},
                      {2, 3, 4, 5, 10},
                      {8, 13, 18, 23, 22, 21, 16, 11},
                      {9, 14, 15, 20},
                      {19, 24, 25}})
        Draw(path);
    ASSERT_TRUE(tour_.WaitFor([&] { return DialogShown(); }));
    const Said said = Take();
    ASSERT_FALSE(said.empty());
    // The five joins precede the verdict, so only the last entry is compared. Five strokes for
    // five colours earn "Excellent", where six gave "Well played".
    EXPECT_EQ(said.back(), "Level solved in 5 moves, Excellent");
}

TEST_F(Announcements, ATimedRunNamesItsBoardOnceAndTellsTheEnd) {
    // Clears earlier announcements so the list below begins with "Time Track".
    Take();
    tour_.Tap("HomeScene/Time Track");
    tour_.Tap("thirtyS");
    tour_.Tap("TimeTrack/Start");
    ASSERT_TRUE(tour_.WaitFor([&] { return tour_.Game().objects.BoardScene.ActiveInHierarchy(); }));
    // Long enough for the clock to change several times, so a heading told at each tick would
    // lengthen the list.
    tour_.Seconds(3);
    const Said said = Take();
    // The board's heading is its clock: named as the run starts, not at every tick.
    EXPECT_EQ(said, (Said{"Time Track", "Time: 30"}));
    // No path is drawn during the run, hence the count of 0.
    ASSERT_TRUE(tour_.WaitFor([&] { return DialogShown(); }));
    tour_.Seconds(1);
    EXPECT_EQ(Take(), Said{"Time is up, 0 puzzles solved"});
}

}  // namespace
