// Opening a level over a left-open dialog, "Play again" in a timed run, and the drifting lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "menus_test_support.h"
#include "services/pref_keys.h"

namespace {

using menus_test::Started;

TEST(OpenLevel, ClosesADialogLeftOpenAndLetsTheBoardTakeStrokes) {
    Started s;
    s.Open(1, 1);
    // Sets up by hand what a finished level leaves behind: the dialog showing and the board marked
    // complete.
    s.game.objects.WellPlayed.SetActive(true);
    s.game.board.levelComplete = true;
    s.game.buttons.SetLevelPack(3);
    s.game.buttons.LoadLevel(s.game.objects.PrevLevelNo1.FindChild("Button4"));
    EXPECT_FALSE(s.game.objects.WellPlayed.ActiveInHierarchy());
    EXPECT_FALSE(s.game.board.levelComplete);
    // Pack 3 starts at stored level 31, so its fourth button opens 31 + 3 = 34.
    EXPECT_EQ(s.game.levels.GetLevelNo(), 34);
    EXPECT_EQ(s.host.TakeSounds(), (std::vector<std::string>{"ButtonClick", "ButtonClick"}));
    EXPECT_EQ(s.Pref(prefkeys::kSound), 0);
}

TEST(OpenLevel, AButtonWithoutADecimalNumberStopsBeforeTheScreenChanges) {
    Started s;
    s.game.buttons.SetLevelPack(1);
    platform::GameObject button = s.game.objects.CurrentLevelNo.FindChild("Button3");
    // Empty, a trailing letter, a sign without digits, and a number too large for a 32-bit int.
    // Each attempt must throw before any screen is switched, which also leaves the same button
    // usable for the next text.
    for (const char* text : {"", "3a", "-", "99999999999"}) {
        button.Text().text = text;
        EXPECT_THROW(s.game.buttons.LoadLevel(button), platform::MissingObjectError) << text;
    }
    EXPECT_TRUE(s.game.objects.Level60.ActiveInHierarchy());
    EXPECT_FALSE(s.game.objects.BoardObject.ActiveInHierarchy());
}

TEST(PlayAgain, InATimedRunStartsANewRun) {
    Started s;
    s.Open(1, 1);
    s.game.Prefs().SetInt(prefkeys::kTimeTrack, 1);
    s.game.Prefs().SetInt(prefkeys::kTimeTrackBoard, 3);
    // Emptied first, so that a filled list afterwards can only come from the new run.
    s.game.levels.RandomTimetrackLevels.clear();
    s.game.buttons.SetPlayAgain();
    EXPECT_FALSE(s.game.levels.RandomTimetrackLevels.empty());
    EXPECT_EQ(s.game.levels.GetTotalRow(), 7);
}

// The comparison is exact on purpose: a line must carry an entry of the list unaltered, and a
// blended or faded colour does not count.
bool IsLineColour(const ButtonController& b, const platform::Color& c) {
    return std::any_of(b.RandomColors.begin(), b.RandomColors.end(), [&](const platform::Color& k) {
        return k.r == c.r && k.g == c.g && k.b == c.b && k.a == c.a;
    });
}

TEST(AnimationLines, EachStartTakesALineColourAndAPlaceInItsBand) {
    Started s;
    ObjectController& r = s.game.objects;
    std::set<float> al1x, al4y;
    std::set<int> colours;
    // The places and colours vary from call to call, so many calls are needed before the exact
    // counts at the end can be expected to hold.
    for (int call = 0; call < 300; ++call) {
        s.game.buttons.ChangeAniamtionLineColor();
        for (const platform::GameObject* line : {&r.AL1, &r.AL2, &r.AL3, &r.AL4}) {
            const platform::Color& c = line->GetImage().color;
            ASSERT_TRUE(IsLineColour(s.game.buttons, c));
            // Packs the colour into one number, three decimal places to a channel: red 1, green
            // 0.5, blue 0 becomes 1000500000. Even white, 1001001000, fits in a 32-bit int.
            colours.insert(int(c.r * 1000) * 1000000 + int(c.g * 1000) * 1000 + int(c.b * 1000));
        }
        platform::Vec3 a1 = r.AL1.LocalPosition(), a2 = r.AL2.LocalPosition();
        platform::Vec3 a3 = r.AL3.LocalPosition(), a4 = r.AL4.LocalPosition();
        // The first two lines start at a fixed height and vary across; the other two start at a
        // fixed x and vary in height.
        EXPECT_TRUE(a1.x >= 50 && a1.x <= 440 && a1.y == 1200);
        EXPECT_TRUE(a2.x >= 650 && a2.x <= 1040 && a2.y == 1200);
        EXPECT_TRUE(a3.x == -1300 && a3.y >= -50 && a3.y <= 400);
        EXPECT_TRUE(a4.x == -1300 && a4.y >= 1550 && a4.y <= 2000);
        al1x.insert(a1.x);
        al4y.insert(a4.y);
    }
    EXPECT_EQ(colours.size(), 8u);
    // Forty values from 50 to 440 fit steps of 10, and the ten from 1550 to 2000 below fit steps
    // of 50. Changing a band or its step changes these counts.
    EXPECT_EQ(al1x.size(), 40u);
    EXPECT_EQ(al4y.size(), 10u);
}

// The home screen's animation starts the lines again and again, each time anew.
TEST(AnimationLines, TheHomeScreenAnimationRestartsThem) {
    Started s;
    ObjectController& r = s.game.objects;
    EXPECT_TRUE(IsLineColour(s.game.buttons, r.AL1.GetImage().color));
    std::set<float> starts;
    for (int pass = 0; pass < 6; ++pass) {
        starts.insert(r.AL4.LocalPosition().y);
        EXPECT_GE(r.AL4.LocalPosition().y, 1550);
        s.Seconds(9.0f);
    }
    // Two passes may happen to draw the same height, so the test asks only for more than one
    // different start in six.
    EXPECT_GT(starts.size(), 1u);
    // Hidden with the home screen, the lines rest.
    s.Open(1, 1);
    platform::Vec3 carrier = r.AL1.Parent().LocalPosition();
    s.Seconds(2);
    EXPECT_EQ(r.AL1.Parent().LocalPosition(), carrier);
}

}  // namespace
