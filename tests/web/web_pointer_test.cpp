// The browser's pointer path, built natively: the page hands each pointer event to the host
// (dotlink_pointer), and the host turns them into the game's frames. A quick drag that moves and
// lifts between two frames is seen held at its last point before it lifts.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/preferences.h"
#include "platform/core/runtime.h"
#include "platform/web/bridge.h"
#include "platform/web/web_host.h"

// The page's side of the bridge: nothing here reaches it but the frame's drawing.
extern "C" {
int dl_draw(const float*, int, const char*, int, int, int, const int*, int, const int*, int) {
    return 1;
}
std::uint8_t* dl_capture_png(int*) {
    return nullptr;
}
void dl_play_sound(const char*, const float*, int, int) {}
int dl_storage_available() {
    return 0;
}
char* dl_storage_read(const char*) {
    return nullptr;
}
int dl_storage_write(const char*, const char*) {
    return 0;
}
int dl_share_native(const char*, const char*, const char*, const std::uint8_t*, int, const char*) {
    return 0;
}
void dl_copy_text(const char*) {}
void dl_download(const std::uint8_t*, int, const char*) {}
void dl_open_link(const char*) {}
void dl_vibrate(int) {}
void dl_announce(const char*) {}
void dl_background(float, float, float, float, float, float) {}
}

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
