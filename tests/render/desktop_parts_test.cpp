/*
 * Checks the small pieces the desktop game stands on, without opening a window. The letterbox
 * cases go from a window's size to the game area, then from window points to points in that area.
 * The pointer cases push raw events into a tracker and read one state per BeginFrame, so the order
 * of pushes and frames is what they test. The rest covers the mixing of clips, the command line
 * and the data folder, which depends on environment variables that the test sets itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "apps/dotlink/options.h"
#include "platform/core/pointer_tracker.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/letterbox.h"

namespace {

using platform::sdl::FitPortrait;

TEST(Letterbox, TheGameGetsTheLargestCentredPortraitArea) {
    struct Case {
        int w, h, x, y, width, height;
    };
    // The landscape row shows the rounding: 1080 x 9 / 16 is 607.5, cut to 607; 607 x 16 / 9 is
    // 1079.1, cut to 1079; half of the spare 1313 pixels is 656.5, cut to 656.
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},       // exactly portrait
        {1000, 960, 230, 0, 540, 960},    // wide window: bars left and right
        {540, 1200, 0, 120, 540, 960},    // tall window: bars above and below
        {1920, 1080, 656, 0, 607, 1079},  // landscape monitor
        {0, 960, 0, 0, 0, 0},             // minimised
    };
    for (const Case& c : cases) {
        auto a = FitPortrait(c.w, c.h);
        EXPECT_EQ(a.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(a.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(a.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(a.height, c.height) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, WindowPointsBecomeScreenPointsWithYUp) {
    // A dense display: two drawable pixels per window unit, bars of 100 pixels on the left.
    platform::sdl::GameArea area{100, 0, 1080, 1920};
    // The point is scaled before the bar is taken off: 50 x 2 - 100 = 0. Window y 0 is the top
    // edge, so it becomes the area's full height.
    auto p = platform::sdl::WindowToScreen(area, 2.0f, 50, 0);
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 1920);
    // 320 x 2 - 100 = 540, the middle; 960 x 2 = 1920 is the bottom edge, so y comes out as 0.
    p = platform::sdl::WindowToScreen(area, 2.0f, 320, 960);
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 0);
}

using platform::PointerEvent;
using Kind = PointerEvent::Kind;

// Press and lift both arrive before the first frame, yet the game has to see each. The tracker
// spreads them out: frame one is pressed at the last move, (12, 22); frame two is held at the lift
// point, (14, 24); frame three is released there; frame four reports no second release.
TEST(PointerTracker, AClickBetweenTwoFramesIsHeldForOneFrameThenReleased) {
    platform::PointerTracker tracker;
    platform::InputState input;
    tracker.Push({Kind::Down, PointerEvent::kMouse, {10, 20}});
    tracker.Push({Kind::Move, PointerEvent::kMouse, {12, 22}});
    tracker.Push({Kind::Up, PointerEvent::kMouse, {14, 24}});
    tracker.BeginFrame(input);
    EXPECT_TRUE(input.pressedThisFrame);
    EXPECT_TRUE(input.held);
    EXPECT_FALSE(input.releasedThisFrame);
    EXPECT_FLOAT_EQ(input.position.x, 12);  // moves after the press still count
    tracker.BeginFrame(input);              // held where it lifts
    EXPECT_FALSE(input.pressedThisFrame);
    EXPECT_FALSE(input.releasedThisFrame);
    EXPECT_TRUE(input.held);
    EXPECT_FLOAT_EQ(input.position.y, 24);
    tracker.BeginFrame(input);
    EXPECT_TRUE(input.releasedThisFrame);
    EXPECT_FALSE(input.held);
    EXPECT_FLOAT_EQ(input.position.y, 24);
    tracker.BeginFrame(input);
    EXPECT_FALSE(input.releasedThisFrame);
}

TEST(PointerTracker, OnlyTheFirstFingerIsThePointerUntilItLifts) {
    platform::PointerTracker tracker;
    platform::InputState input;
    tracker.Push({Kind::Down, 5, {100, 100}});
    tracker.Push({Kind::Down, 6, {300, 300}});  // a second finger: ignored
    tracker.Push({Kind::Move, 6, {310, 310}});
    tracker.Push({Kind::Down, PointerEvent::kMouse, {1, 1}});  // and the mouse meanwhile
    tracker.Push({Kind::Move, 5, {120, 100}});
    tracker.BeginFrame(input);
    EXPECT_TRUE(input.pressedThisFrame);
    EXPECT_FLOAT_EQ(input.position.x, 120);
    // The lift of an ignored finger must not end the first finger's press.
    tracker.Push({Kind::Up, 6, {310, 310}});
    tracker.BeginFrame(input);
    EXPECT_TRUE(input.held);
    EXPECT_FALSE(input.releasedThisFrame);
    // Finger 5 lifts where the last frame already had it, so the release comes at once, without
    // the extra held frame that a lift at a new point gets. Finger 6's press waits for the
    // following frame, so the release is not lost behind it.
    tracker.Push({Kind::Up, 5, {120, 100}});
    tracker.Push({Kind::Down, 6, {200, 200}});  // after the first lifts, a new press counts
    tracker.BeginFrame(input);
    EXPECT_TRUE(input.releasedThisFrame);
    EXPECT_FLOAT_EQ(input.position.x, 120);
    tracker.BeginFrame(input);
    EXPECT_TRUE(input.pressedThisFrame);
    EXPECT_FLOAT_EQ(input.position.x, 200);
}

TEST(AudioMixer, OverlappingClipsAddUpClampAndEnd) {
    platform::sdl::AudioMixer mixer(100);
    mixer.Play({"a", 100, {0.5f, 0.5f, 0.5f}});
    mixer.Play({"b", 50, {0.75f, -0.25f}});  // half the rate: each sample sounds twice
    float out[6];
    mixer.Mix(out, 6);
    // The second clip sounds as 0.75, 0.75, -0.25, -0.25. With three samples of 0.5 added that is
    // 1.25, 1.25, 0.25, -0.25: the first two clamp to 1, and the buffer past both clips must be
    // written as silence.
    const float expected[6] = {1.0f, 1.0f, 0.25f, -0.25f, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(mixer.Sounding(), 0);
    // A clip with no samples must not count as sounding, even before the next Mix.
    mixer.Play({"empty", 100, {}});
    EXPECT_EQ(mixer.Sounding(), 0);
}

TEST(DesktopOptions, ParsesTheCommandLineAndRejectsWhatItDoesNotKnow) {
    std::string error;
    const char* good[] = {"dotlink", "--data-dir", "/tmp/d", "--window", "720x1280"};
    auto options = dotlink::ParseOptions(5, const_cast<char**>(good), error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataDir, "/tmp/d");
    ASSERT_TRUE(options->window);
    EXPECT_EQ(options->window->width, 720);
    EXPECT_EQ(options->window->height, 1280);
    const char* bare[] = {"dotlink"};
    EXPECT_FALSE(dotlink::ParseOptions(1, const_cast<char**>(bare), error)->window);
    struct Bad {
        std::vector<const char*> args;
        const char* says;
    };
    // Each message has to name the option it is about. 10x10 is well formed and still refused, so
    // the size is checked as well as the spelling.
    const Bad bad[] = {{{"dotlink", "--window", "720"}, "--window"},
                       {{"dotlink", "--window", "10x10"}, "--window"},
                       {{"dotlink", "--data-dir"}, "--data-dir"},
                       {{"dotlink", "--fast"}, "'--fast'"}};
    for (const Bad& b : bad) {
        error.clear();
        EXPECT_FALSE(dotlink::ParseOptions(static_cast<int>(b.args.size()),
                                           const_cast<char**>(b.args.data()), error));
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

TEST(DesktopOptions, DataLivesUnderXdgDataHomeElseTheHomeFolder) {
    ::setenv("XDG_DATA_HOME", "/x/data", 1);
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(dotlink::DefaultDataDir(), "/x/data/dotlink");
    ::setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(dotlink::DefaultDataDir(), "/home/p/.local/share/dotlink");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // ignored, as a relative one must be
    EXPECT_EQ(dotlink::DefaultDataDir(), "/home/p/.local/share/dotlink");
}

}  // namespace
