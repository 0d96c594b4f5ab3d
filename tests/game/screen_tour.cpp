/*
 * Walks a running game through its screens by tapping named objects, waiting for slides to settle
 * and handing each stop to the tour's callback. Each stage begins on the home screen and ends by
 * checking that it is back there, so the stages can follow one another. They share one game and
 * its preferences, so what an early stage stores is still there for the later ones. A stage that
 * fails ends the whole tour, since the next would be tapping on the wrong screen.
 */
#include "tests/game/screen_tour.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "levels/table/packs.h"
#include "services/marks.h"
#include "services/pref_keys.h"

namespace screen_tour {

namespace {

// Tests the handle first, so an empty object counts as not shown instead of being asked for its
// state.
bool Shown(const GameObject& object) {
    return object && object.ActiveInHierarchy();
}

// Both marks and unmarked levels on every page: levels 1, 4, 7, ... best, 2, 5, 8, ... with
// more moves, the rest unsolved.
void MarkLevels(game::Game& game) {
    // Packs and levels count from 1 in the keys, while kPacks is indexed from 0.
    for (int pack = 1; pack <= static_cast<int>(levels::kPacks.size()); ++pack)
        for (int level = 1; level <= levels::kPacks[pack - 1].size; ++level) {
            const int marks[] = {0, marks::kBest, marks::kMoreMoves};
            game.Prefs().SetInt(prefkeys::LevelMark(pack, level), marks[level % 3]);
        }
}

// A level screen's pages, each with the parameter of its slide.
struct Page {
    // A pointer to member, so the tables below can be constants and are applied to a particular
    // game's objects with r.*page.
    GameObject ObjectController::*page;
    // Name of the animator integer that reads 0 once the page is at rest.
    const char* parameter;
};
// Both tables are in the order the next-page button turns the pages; the wait in TourLevelPages
// relies on the entry before being the page just left.
constexpr Page kPages60[] = {{&ObjectController::CurrentLevelNo, "Curr"},
                             {&ObjectController::NextLevelNo, "Next"}};
// Here the first page is the Prev object and Curr is the second, whereas on a 60-level screen Curr
// is the first.
constexpr Page kPages90[] = {{&ObjectController::PrevLevelNo1, "Prev"},
                             {&ObjectController::CurrentLevelNo1, "Curr"},
                             {&ObjectController::NextLevelNo1, "Next"}};

// Opens each pack from the home screen, turns through its pages in order and returns home, so the
// next pack's button can be tapped.
void TourLevelPages(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    for (int pack = 1; pack <= static_cast<int>(levels::kPacks.size()); ++pack) {
        const bool sixty = levels::kPacks[pack - 1].size == 60;
        const std::string screen = sixty ? "Level60" : "Level90";
        const std::vector<Page> pages =
            sixty ? std::vector<Page>(std::begin(kPages60), std::end(kPages60))
                  : std::vector<Page>(std::begin(kPages90), std::end(kPages90));
        // One button serves all the turns of a screen; it is tapped by its own name, so the tour
        // needs no separate path for each screen size.
        GameObject next = sixty ? r.NextButtonHome60 : r.NextButtonHome90;
        tour.Tap("HomeScene/" + std::string(levels::kPacks[pack - 1].name));
        ASSERT_TRUE(Shown(sixty ? r.Level60 : r.Level90)) << "pack " << pack;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const GameObject& page = r.*pages[i].page;
            // The page has slid in, the one before it has gone, and the next-page button (which
            // can come back before the slide ends) is back with the page at rest.
            ASSERT_TRUE(tour.WaitFor([&] {
                // The guards on i cover the ends: the first page has none before it that must be
                // gone, and on the last one the state of the next-page button does not matter.
                return Shown(page) && page.GetAnimator().GetInteger(pages[i].parameter) == 0 &&
                       (i == 0 || !Shown(r.*pages[i - 1].page)) &&
                       (i + 1 == pages.size() || next.GetButton().enabled);
            })) << "pack "
                << pack << " page " << i + 1;
            const std::string caption =
                "Page " + std::to_string(i + 1) + " of " + std::to_string(pages.size());
            // The caption counts from 1, so the second page of a 90-level pack must read "Page 2
            // of 3".
            ASSERT_EQ(tour.Named(screen + "/Page").Text().text, caption) << "pack " << pack;
            tour.Look("pack " + std::to_string(pack) + " " + caption);
            // The last page is not turned: three pages take two taps.
            if (i + 1 < pages.size()) tour.Tap(next.Name());
        }
        tour.Tap(screen + "/Home");
        ASSERT_TRUE(Shown(r.HomeScene));
    }
}

void TourBoardAndResult(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Game().Prefs().SetInt(prefkeys::kColorLabel, 1);
    tour.Tap("HomeScene/Easy");
    tour.Tap("CurrentLevelNo/Button1");
    // Being shown is not enough, as the board slides in; "Level" reads 0 when it has come to rest,
    // and only then are its boxes where a drag will find them.
    ASSERT_TRUE(tour.WaitFor([&] {
        return Shown(r.BoardObject) && r.BoardObject.GetAnimator().GetInteger("Level") == 0;
    }));
    tour.Look("board in play, numbered dots");
    // A fresh game: the first level's guide comes a second later, its caption over the board.
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(tour.Named("Guide/Caption")); }));
    tour.Seconds(0.8f);
    tour.Look("first-time guide");
    // Solves by real drags along the solver's paths; it gives false when the solver finds no
    // solution.
    ASSERT_TRUE(tour.SolveBoard());
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.WellPlayed); }));
    tour.Seconds(1);
    tour.Look("result dialog");
    tour.Tap("WellPlayed/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

// The prompt opens when a slide ends on level 9 of the first pack while it was never answered.
void TourRatingPrompt(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Game().Prefs().SetInt(prefkeys::kRateUs, 0);
    tour.Tap("HomeScene/Easy");
    // Starts on level 8, so that the next-level button slides to level 9, where the prompt is due.
    tour.Tap("CurrentLevelNo/Button8");
    // The next button is tapped only after the first slide has ended, so that the slide to level 9
    // is one of its own.
    ASSERT_TRUE(tour.WaitFor([&] { return r.BoardObject.GetAnimator().GetInteger("Level") == 0; }));
    tour.Tap("NextButtonBoard");
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.RateUsPopUp); }));
    tour.Seconds(1);
    tour.Look("rating prompt");
    tour.Tap("RateUsPopUp/Close");
    // Closing the prompt leaves the board up, so the way home is the board's own button.
    tour.Tap("BoardScene/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

// The pause dialog and the time-up dialog are the same WellPlayed object, so this stage has to see
// it go away between the two.
void TourTimedRun(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Tap("HomeScene/Time Track");
    ASSERT_TRUE(Shown(r.TimeTrack));
    tour.Tap("thirtyS");
    tour.Seconds(1);
    tour.Look("timed setup");
    tour.Tap("TimeTrack/Start");
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.BoardScene); }));
    tour.Seconds(1);
    tour.Look("timed board");
    tour.Tap("PlayPause");
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.WellPlayed); }));
    tour.Seconds(1);
    tour.Look("pause dialog");
    tour.Tap("WellPlayed/Resume");
    // Without this wait, the one for the time-up dialog below could be met at once by the pause
    // dialog still on show.
    ASSERT_TRUE(tour.WaitFor([&] { return !Shown(r.WellPlayed); }));
    // One solve beats the stored best of none, so the time-up dialog says "New best!".
    ASSERT_TRUE(tour.SolveBoard());
    // No further board is solved, so this runs the clock out; WaitFor gives up after 40 seconds of
    // game time.
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.WellPlayed); }));
    tour.Seconds(1);
    // Holds only while no better timed result is stored, so the tour needs a game with fresh
    // preferences.
    ASSERT_TRUE(Shown(tour.Named("WellPlayed/New best")));
    tour.Look("time-up dialog with a new best");
    tour.Tap("WellPlayed/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

// Endless is only looked at, while a daily board is played to its result.
void TourGenerated(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Tap("HomeScene/Endless");
    ASSERT_TRUE(Shown(r.Endless));
    tour.Seconds(1);
    tour.Look("endless");
    tour.Tap("Endless/Home");
    tour.Tap("HomeScene/Daily");
    ASSERT_TRUE(Shown(r.Daily));
    tour.Seconds(1);
    tour.Look("daily");
    tour.Tap("Daily/5x5");
    ASSERT_TRUE(tour.WaitFor([&] {
        return Shown(r.BoardObject) && r.BoardObject.GetAnimator().GetInteger("Level") == 0;
    }));
    // The paths are worked out from the dots on the board, so the stage does not depend on which
    // puzzle is dealt.
    ASSERT_TRUE(tour.SolveBoard());
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.WellPlayed); }));
    tour.Seconds(1);
    ASSERT_TRUE(Shown(tour.Named("WellPlayed/Share")));
    tour.Look("daily result dialog");
    tour.Tap("WellPlayed/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

// Comes after the stages that solve boards, so the game has play behind it when this screen is
// looked at.
void TourStats(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Tap("HomeScene/Stats");
    ASSERT_TRUE(Shown(r.Stats));
    tour.Seconds(1);
    tour.Look("statistics");
    tour.Tap("Stats/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

// Every switch off as a fresh game has them (sound on), then every one flipped.
void TourSettings(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Tap("HomeScene/Settings");
    ASSERT_TRUE(Shown(r.Settings));
    tour.Seconds(1);
    tour.Look("settings as a fresh game has them");
    // Each switch is tapped once and never set back, so a stage added after this one would run
    // with the flipped settings.
    for (const char* name : {"Sound", "Palette", "Numbers", "Motion", "Vibrate", "Swipes"})
        tour.Tap(std::string("Settings/") + name);
    tour.Look("settings, every switch flipped");
    tour.Tap("Settings/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

}  // namespace

// The first look comes before MarkLevels, so home is seen both without progress and with it.
void TourEveryScreen(Tour& tour) {
    tour.Seconds(1);
    tour.Look("home");
    MarkLevels(tour.Game());
    // A fatal assertion returns only from the function it is in; this wrapper passes the stop on,
    // here and to the tour's caller.
    ASSERT_NO_FATAL_FAILURE(TourLevelPages(tour));
    tour.Look("home with progress");
    ASSERT_NO_FATAL_FAILURE(TourBoardAndResult(tour));
    ASSERT_NO_FATAL_FAILURE(TourRatingPrompt(tour));
    ASSERT_NO_FATAL_FAILURE(TourTimedRun(tour));
    ASSERT_NO_FATAL_FAILURE(TourGenerated(tour));
    ASSERT_NO_FATAL_FAILURE(TourStats(tour));
    ASSERT_NO_FATAL_FAILURE(TourSettings(tour));
}

}  // namespace screen_tour
