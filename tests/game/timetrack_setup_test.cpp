// The timed-mode setup page: highlighted and stored choices, the start button and its guard.

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_host.h"
#include "scene/game.h"

namespace {

constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kBlack{0, 0, 0, 1};
constexpr platform::Color kGrey{0.196f, 0.196f, 0.196f, 1};

// Opens the setup page in a new game for each test, without going through the home screen.
struct SetupPage : ::testing::Test {
    SetupPage() : game(host, {}) {
        game.Start();
        game.RunFrame(1.0f / 60);
        game.objects.HomeScene.SetActive(false);
        game.objects.TimeTrack.SetActive(true);
        // Taking the sounds also empties the record, so later checks hear only the test's own
        // clicks.
        host.TakeSounds();
    }
    // "B" for a chosen button, "-" for one that is not, in the group's order.
    std::string Highlights(std::initializer_list<const platform::GameObject*> group) {
        std::string shown;
        for (const platform::GameObject* button : group) {
            platform::Color background = button->GetImage().color;
            platform::Color caption = button->Child(0).Text().color;
            // Background and caption must change together. A button with only one of them switched
            // gives a question mark, which matches no expected string.
            if (background == kWhite && caption == kBlack)
                shown += 'B';
            else if (background == kGrey && caption == kWhite)
                shown += '-';
            else
                shown += '?';
        }
        return shown;
    }
    std::string Boards() {
        const ObjectController& o = game.objects;
        return Highlights({&o.CB55, &o.CB66, &o.CB77, &o.CB88});
    }
    std::string Times() {
        const ObjectController& o = game.objects;
        return Highlights({&o.thirtyS, &o.onem, &o.twom});
    }
    int Pref(const char* key) { return game.Prefs().GetInt(key); }

    // Declared before game, which is built from it and must be destroyed first.
    platform::headless::HeadlessHost host;
    game::Game game;
};

TEST_F(SetupPage, NoStoredChoiceSelectsSixBySixAndOneMinute) {
    // Keys never written read as 0, and both setters turn 0 into choice 2 and store it.
    game.buttons.SetTimeTrackBoard(Pref("TTB"));
    game.buttons.SetTimeTrackTime(Pref("TTT"));
    EXPECT_EQ(Boards(), "-B--");
    EXPECT_EQ(Times(), "-B-");
    EXPECT_EQ(Pref("TTB"), 2);
    EXPECT_EQ(Pref("TTT"), 2);
    EXPECT_EQ(host.TakeSounds(), (std::vector<std::string>{"ButtonClick", "ButtonClick"}));
}

TEST_F(SetupPage, EachChoiceLightsOneButtonAndIsStored) {
    const char* boards[] = {"B---", "-B--", "--B-", "---B"};
    // Going through all the choices in turn also shows that the button chosen before goes dark
    // again.
    for (int b = 1; b <= 4; ++b) {
        game.buttons.SetTimeTrackBoard(b);
        EXPECT_EQ(Boards(), boards[b - 1]);
        EXPECT_EQ(Pref("TTB"), b);
    }
    const char* times[] = {"B--", "-B-", "--B"};
    for (int t = 1; t <= 3; ++t) {
        game.buttons.SetTimeTrackTime(t);
        EXPECT_EQ(Times(), times[t - 1]);
        EXPECT_EQ(Pref("TTT"), t);
    }
    // Unlike the board setter, this one stores a number outside its choices and lights no button;
    // starting a run repairs it later.
    game.buttons.SetTimeTrackTime(7);
    EXPECT_EQ(Times(), "---");
    EXPECT_EQ(Pref("TTT"), 7);
}

// A board number that names no band is ignored after the click.
TEST_F(SetupPage, BoardNumberOutsideTheBandsIsIgnored) {
    // A valid choice first, so there is a highlight and a stored value that the bad numbers could
    // disturb.
    game.buttons.SetTimeTrackBoard(3);
    host.TakeSounds();
    // 0 is not among them, since the setter takes it as six by six.
    for (int bad : {5, -1, 100}) {
        game.buttons.SetTimeTrackBoard(bad);
        EXPECT_EQ(Boards(), "--B-") << bad;
        EXPECT_EQ(Pref("TTB"), 3) << bad;
        EXPECT_EQ(host.TakeSounds(), std::vector<std::string>{"ButtonClick"}) << bad;
    }
}

TEST_F(SetupPage, StartOpensTheBoardInARun) {
    game.buttons.SetTimeTrackBoard(4);
    game.buttons.SetTimeTrackTime(1);
    // A pause left over from an earlier run, which the start has to clear.
    game.Prefs().SetInt("Pause", 1);
    game.buttons.SetPlay();
    const ObjectController& o = game.objects;
    EXPECT_FALSE(o.TimeTrack.ActiveSelf());
    EXPECT_TRUE(o.BoardObject.ActiveInHierarchy());
    EXPECT_TRUE(o.BoardScene.ActiveInHierarchy());
    EXPECT_TRUE(o.Title.ActiveSelf());
    // A run picks its own levels, so the buttons for stepping through them are hidden.
    EXPECT_FALSE(o.NextButtonBoard.ActiveSelf());
    EXPECT_FALSE(o.PrevButtonBoard.ActiveSelf());
    EXPECT_TRUE(o.PlayPause.ActiveInHierarchy());
    EXPECT_EQ(o.PlayPause.FindChild("Text").Text().text, "||");
    EXPECT_EQ(Pref("TimeTrack"), 1);
    EXPECT_EQ(Pref("Pause"), 0);
    EXPECT_EQ(game.levels.GetTotalRow(), 8);
    // No frame has run since the start, so the full 30 seconds still show.
    EXPECT_EQ(o.LevelText.Text().text, "Time: 30");
}

// An old or edited entry may hold a board number no setter stores: the start button then only
// clicks, and the page stays open until a size is chosen.
TEST_F(SetupPage, StartWithoutABoardSizeStaysOnThePage) {
    // 0 counts as no size here, because the start button reads the stored number without the
    // setter's default.
    for (int stored : {0, 5, -2}) {
        // Stored directly, since the setter would ignore 5 and -2 and turn 0 into 2.
        game.Prefs().SetInt("TTB", stored);
        host.TakeSounds();
        game.buttons.SetPlay();
        EXPECT_TRUE(game.objects.TimeTrack.ActiveInHierarchy()) << stored;
        EXPECT_FALSE(game.objects.BoardObject.ActiveInHierarchy()) << stored;
        EXPECT_EQ(Pref("TimeTrack"), 0) << stored;
        // An empty list shows that the refusal comes before any level is drawn.
        EXPECT_TRUE(game.levels.RandomTimetrackLevels.empty()) << stored;
        EXPECT_EQ(host.TakeSounds(), std::vector<std::string>{"ButtonClick"}) << stored;
    }
}

}  // namespace
