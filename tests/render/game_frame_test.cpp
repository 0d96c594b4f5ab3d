// The real scene, drawn: what a player sees on the board screen.
#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/render/painter.h"
#include "scene/game.h"
#include "services/pref_keys.h"

namespace {

using platform::GameObject;
using platform::render::PixelBuffer;

// Runs the real game on a headless host with a 540 by 960 screen. The constructor starts it and
// lets one second of frames (60 at 1/60 s) pass before a test body touches the scene.
class GameFrameTest : public ::testing::Test {
protected:
    GameFrameTest() : game(host, {{540, 960}, {}}) {
        game.Start();
        Frames(60);
    }

    // The pressed and released flags are cleared after each frame, as they stand for one frame's
    // change; left set, a single tap would count again on the next frame. `held` is left alone, so
    // the caller must end it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            game.RunFrame(1.0f / 60);
            auto& input = game.Runtime().Input();
            input.pressedThisFrame = input.releasedThisFrame = false;
        }
    }
    // Press and release fall in separate frames, with 1.5 seconds of frames from the release on,
    // so that the screen that the tap opens can appear.
    void Tap(const GameObject& object) {
        auto& input = game.Runtime().Input();
        input.position = game.Runtime().ScreenRectOf(object).Centre();
        input.pressedThisFrame = input.held = true;
        Frames(1);
        input.releasedThisFrame = true;
        input.held = false;
        Frames(90);
    }
    // A name may occur more than once in the scene, so the parent and the active state pick the
    // one wanted. With no match the result is an empty object, which the callers' ASSERT_TRUE
    // stops on.
    GameObject Visible(const char* name, const GameObject& parent) {
        for (const GameObject& o : game.Runtime().GetScene().FindAll(name))
            if (o.ActiveInHierarchy() && o.Parent() == parent) return o;
        return {};
    }
    PixelBuffer Draw() {
        PixelBuffer frame;
        frame.Resize(540, 960);
        platform::render::Painter(platform::render::FindFonts())
            .Paint(platform::render::BuildDrawList(game.Runtime()), frame);
        return frame;
    }
    // The frame's pixel at a screen point (y up).
    static const std::uint8_t* At(const PixelBuffer& frame, platform::Vec2 p) {
        // Buffer rows run downwards: in a frame 960 high, y = 0 reads row 959 and y = 959 reads
        // row 0. The point must lie inside the frame, as nothing is clamped.
        return frame.Pixel(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
    }

    // Must stay declared before `game`, which is built from it and destroyed first.
    platform::headless::HeadlessHost host{1};
    game::Game game;
};

TEST_F(GameFrameTest, TheBoardShowsEveryDotInItsPairsColourOverTheGrid) {
    // A returning player's board: a new player's first level has the guide's hand over its dots.
    game.Prefs().SetInt(prefkeys::kGuideSeen, 1);
    GameObject easy = Visible("Easy", game.objects.HomeScene);
    ASSERT_TRUE(easy);
    Tap(easy);
    GameObject first = Visible("Button1", game.objects.CurrentLevelNo);
    ASSERT_TRUE(first);
    Tap(first);
    ASSERT_TRUE(game.objects.BoardScene.ActiveInHierarchy());
    PixelBuffer frame = Draw();
    const auto& pairs = game.levels.GetDotPosition();
    ASSERT_FALSE(pairs.empty());
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        auto want = platform::render::ToRgba8(game.levels.GetColorMapping()[p]);
        for (int box : pairs[p]) {
            platform::Vec2 world = game.board.GetPosition(box);
            auto s = game.Runtime().MainCamera().WorldToScreenPoint({world.x, world.y, 0});
            const std::uint8_t* px = At(frame, {s.x, s.y});
            EXPECT_EQ(px[0], want.r) << "pair " << p << " box " << box;
            EXPECT_EQ(px[1], want.g) << "pair " << p << " box " << box;
            EXPECT_EQ(px[2], want.b) << "pair " << p << " box " << box;
        }
    }
    // The board's left grid line runs down the screen's left edge: cyan there, mid-board.
    int cyan = 0;
    for (int x = 0; x < 4; ++x) {
        const std::uint8_t* px = frame.Pixel(x, 480);
        if (px[0] < 80 && px[1] > 150 && px[2] > 150) ++cyan;
    }
    EXPECT_GE(cyan, 1);
}

}  // namespace
