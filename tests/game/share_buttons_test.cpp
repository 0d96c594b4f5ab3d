// The rating prompt's buttons, the invite and the more-games button: what is heard at once, and
// what leaves the game 0.6 seconds later.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "services/pref_keys.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

constexpr float kDt = 1.0f / 60;
// Both pages are read from a default StoreLinks, so the expected requests follow the game's own
// defaults.
const std::string kGamePage = StoreLinks{}.GameStorePage;
const std::string kMakerPage = StoreLinks{}.MakerStorePage;

// The game headless (no screen capture), in its own data folder.
struct SocialTest : testing::Test {
    // mkdtemp writes the folder's unique name over the six X's in place, so the pattern has to be
    // a writable string. The sounds and requests of starting up are dropped at the end, which
    // leaves each test with only its own.
    SocialTest() : host(1) {
        std::string pattern = (fs::temp_directory_path() / "dotlink-social-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        game = std::make_unique<game::Game>(host, game::GameOptions{{1080, 1920}, folder});
        game->Start();
        Frame();
        host.TakeSounds();
        host.TakeRequests();
    }
    // The game goes first, so it is no longer using its data folder when that is deleted.
    ~SocialTest() override {
        game.reset();
        fs::remove_all(folder);
    }
    void Frame() { game->RunFrame(kDt); }
    void Seconds(float s) {
        for (float t = 0; t < s; t += kDt)
            Frame();
    }
    ButtonController& Buttons() { return game->buttons; }
    const platform::GameObject& Prompt() { return game->objects.RateUsPopUp; }
    int Pref(const char* key) { return game->Prefs().GetInt(key); }

    fs::path folder;
    platform::headless::HeadlessHost host;
    std::unique_ptr<game::Game> game;
};

// Works on a bare ButtonController with no game, since the message needs only its Links; changing
// the link changes the next message.
TEST(SocialMessage, InviteIsTheGreetingThenALineFeedASpaceAndTheGamesStorePage) {
    ButtonController buttons;
    EXPECT_EQ(buttons.InviteMessage(), "Let's play this Velmora game: \n " + kGamePage);
    buttons.Links.GameStorePage = "https://example.org/other";
    EXPECT_EQ(buttons.InviteMessage(),
              "Let's play this Velmora game: \n https://example.org/other");
}

// Sound is on when the preference is 0. The answer is stored at the press, while the page and the
// closing wait for the delay.
TEST_F(SocialTest, RateWithSoundOnClicksOnceThenOpensTheGamesPageAndClosesThePromptSilently) {
    Prompt().SetActive(true);
    Buttons().RateUsButton();
    EXPECT_EQ(Pref(prefkeys::kRateUs), 1);
    EXPECT_EQ(host.TakeSounds(), Lines{"ShortClick"});
    // The two waits stand on either side of the 0.6 seconds: nothing has left at about 0.55, and
    // the link is out by about 0.65.
    Seconds(0.55f);
    EXPECT_EQ(host.TakeRequests(), Lines{});
    EXPECT_TRUE(Prompt().ActiveInHierarchy());
    Seconds(0.1f);
    EXPECT_EQ(host.TakeRequests(), Lines{"link " + kGamePage});
    EXPECT_FALSE(Prompt().ActiveInHierarchy());
    // Closing by hand clicks, as the close test below shows, so the empty list proves that the
    // delayed close is silenced.
    EXPECT_EQ(host.TakeSounds(), Lines{});
    // Back at 0: the silence lasted only for the closing.
    EXPECT_EQ(Pref(prefkeys::kSound), 0);
    EXPECT_EQ(Pref(prefkeys::kRateUs), 1);
}

TEST_F(SocialTest, RateWithSoundOffIsSilentAndLeavesSoundOff) {
    // 1 is sound off; it must still be 1 at the end, not reset to 0 by the silent close.
    game->Prefs().SetInt(prefkeys::kSound, 1);
    Prompt().SetActive(true);
    Buttons().RateUsButton();
    Seconds(0.7f);
    EXPECT_EQ(host.TakeRequests(), Lines{"link " + kGamePage});
    EXPECT_FALSE(Prompt().ActiveInHierarchy());
    EXPECT_EQ(host.TakeSounds(), Lines{});
    EXPECT_EQ(Pref(prefkeys::kSound), 1);
}

// Closing the prompt does not cancel the pending rate: the link still goes out, and the second
// close neither clicks nor brings the prompt back.
TEST_F(SocialTest, PromptClosedBeforeTheDelayedRateStillOpensThePageAndNothingElse) {
    Prompt().SetActive(true);
    Buttons().RateUsButton();
    Buttons().CloseRateUsDialog();
    EXPECT_EQ(host.TakeSounds(), (Lines{"ShortClick", "ShortClick"}));
    Seconds(0.7f);
    EXPECT_EQ(host.TakeRequests(), Lines{"link " + kGamePage});
    EXPECT_EQ(host.TakeSounds(), Lines{});
    EXPECT_FALSE(Prompt().ActiveInHierarchy());
}

// Armed means kRateUs stays 0, the value for a prompt never answered. The last wait runs well past
// 0.6 seconds to show that no link follows.
TEST_F(SocialTest, CloseClicksHidesThePromptAndLeavesItArmed) {
    Prompt().SetActive(true);
    Buttons().CloseRateUsDialog();
    EXPECT_EQ(host.TakeSounds(), Lines{"ShortClick"});
    EXPECT_FALSE(Prompt().ActiveInHierarchy());
    EXPECT_EQ(Pref(prefkeys::kRateUs), 0);
    Seconds(1.0f);
    EXPECT_EQ(host.TakeRequests(), Lines{});
}

// The presses come at 0 and 0.3 seconds, so their links are due at 0.6 and 0.9. The checks at
// about 0.62 and 0.92 each find one, because TakeRequests empties the list, and a last second
// shows there is no third.
TEST_F(SocialTest, EachMoreGamesPressOpensTheMakersPageItsOwnDelayLater) {
    Buttons().MoreGamesButton();
    Seconds(0.3f);
    Buttons().MoreGamesButton();
    EXPECT_EQ(host.TakeSounds(), (Lines{"ShortClick", "ShortClick"}));
    Seconds(0.32f);
    EXPECT_EQ(host.TakeRequests(), Lines{"link " + kMakerPage});
    Seconds(0.3f);
    EXPECT_EQ(host.TakeRequests(), Lines{"link " + kMakerPage});
    Seconds(1.0f);
    EXPECT_EQ(host.TakeRequests(), Lines{});
}

TEST_F(SocialTest, InviteClosesTheDialogAtOnceAndAPictureThatNeverComesEndsTheWaitQuietly) {
    // Shown by hand, as no level has been solved here to bring the dialog up.
    game->objects.WellPlayed.SetActive(true);
    Buttons().InviteYourFriends();
    EXPECT_FALSE(game->objects.WellPlayed.ActiveInHierarchy());
    EXPECT_EQ(host.TakeSounds(), (Lines{"ShortClick", "ShortClick"}));
    // This host cannot capture: the share waits for its picture, then gives up with one line.
    testing::internal::CaptureStderr();
    // Long enough to outlast the wait for the picture, so the message about giving up falls inside
    // the captured output.
    Seconds(11.0f);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find((folder / "screenshot.png").string() + " did not appear"), std::string::npos)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;  // the capture, the wait
    // Without a picture nothing is shared, not even the text alone.
    EXPECT_EQ(host.TakeRequests(), Lines{});
}

}  // namespace
