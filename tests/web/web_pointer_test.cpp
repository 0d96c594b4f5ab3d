// The browser's pointer path, built natively: the page hands each pointer event to the host
// (dotlink_pointer), and the host turns them into the game's frames. A quick drag that moves and
// lifts between two frames is seen held at its last point before it lifts.

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "platform/core/runtime.h"
#include "platform/web/web_host.h"

namespace {

using Kind = platform::PointerEvent::Kind;

struct BrowserPointer : ::testing::Test {
    platform::web::WebHost host;
    platform::MemoryPreferenceStore prefs;
    platform::Runtime runtime{
        host, prefs, platform::DataFolder("/nonexistent-dotlink-test"), {1080, 1920}};
    BrowserPointer() { host.SetScreen({1080, 1920}); }
    const platform::InputState& Frame() {
        host.BeginFrame(runtime);
        return runtime.Input();
    }
};

TEST_F(BrowserPointer, AMoveAndALiftInOneFrameGiveAHeldFrameAtTheNewPointThenTheLift) {
    host.PushPointer(Kind::Down, {100, 800});
    EXPECT_TRUE(Frame().pressedThisFrame);
    host.PushPointer(Kind::Move, {160, 800});
    host.PushPointer(Kind::Move, {230, 800});
    host.PushPointer(Kind::Up, {230, 800});
    const platform::InputState& held = Frame();
    EXPECT_TRUE(held.held);
    EXPECT_FALSE(held.releasedThisFrame);
    EXPECT_FLOAT_EQ(held.position.x, 230);
    const platform::InputState& lifted = Frame();
    EXPECT_FALSE(lifted.held);
    EXPECT_TRUE(lifted.releasedThisFrame);
    EXPECT_FLOAT_EQ(lifted.position.x, 230);
}

TEST_F(BrowserPointer, ALiftWhereTheLastFrameHeldThePointerEndsInThatFrame) {
    host.PushPointer(Kind::Down, {100, 800});
    Frame();
    host.PushPointer(Kind::Move, {160, 800});
    EXPECT_TRUE(Frame().held);
    host.PushPointer(Kind::Up, {160, 800});
    EXPECT_TRUE(Frame().releasedThisFrame);
    EXPECT_FALSE(Frame().releasedThisFrame);
}

}  // namespace
