// The desktop's pointer path from SDL's events to the game's frames: a quick drag that moves and
// lifts between two frames is seen held at its last point before it lifts.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/pointer_tracker.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_pointer.h"

namespace {

using platform::InputState;
using platform::PointerEvent;

// What one SDL event does to the game's pointer: translated and put in the game's screen as the
// host does (a 540 x 960 window, one pixel per unit, no bars).
struct DesktopPointer {
    platform::PointerTracker tracker;
    InputState input;
    platform::sdl::GameArea area{0, 0, 540, 960};

    void Send(const SDL_Event& event) {
        auto pointer = platform::sdl::WindowPointerOf(event, 540, 960);
        if (!pointer) return;
        auto p = platform::sdl::WindowToScreen(area, 1.0f, pointer->x, pointer->y);
        tracker.Push({pointer->kind, pointer->finger, {p.x, p.y}});
    }
    void Frame() { tracker.BeginFrame(input); }
};

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(DesktopPointer, AMoveAndALiftInOneFrameGiveAHeldFrameAtTheNewPointThenTheLift) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> down, moveAndLift;
        float liftX, liftY;  // game screen pixels
    };
    const Case cases[] = {
        {"mouse",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)},
         {MouseMotion(150, 200), MouseMotion(200, 200), MouseButton(SDL_MOUSEBUTTONUP, 200, 200)},
         200,
         760},
        {"finger",
         {Finger(SDL_FINGERDOWN, 0.25f, 0.5f)},
         {Finger(SDL_FINGERMOTION, 0.5f, 0.5f), Finger(SDL_FINGERUP, 0.5f, 0.5f)},
         270,
         480},
        // The lift itself carries the new point, with no motion before it.
        {"mouse lift alone",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)},
         {MouseButton(SDL_MOUSEBUTTONUP, 300, 100)},
         300,
         860},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopPointer pointer;
        for (const SDL_Event& e : c.down)
            pointer.Send(e);
        pointer.Frame();
        ASSERT_TRUE(pointer.input.pressedThisFrame);
        for (const SDL_Event& e : c.moveAndLift)
            pointer.Send(e);
        pointer.Frame();
        EXPECT_TRUE(pointer.input.held);
        EXPECT_FALSE(pointer.input.releasedThisFrame);
        EXPECT_FLOAT_EQ(pointer.input.position.x, c.liftX);
        EXPECT_FLOAT_EQ(pointer.input.position.y, c.liftY);
        pointer.Frame();
        EXPECT_FALSE(pointer.input.held);
        EXPECT_TRUE(pointer.input.releasedThisFrame);
        EXPECT_FLOAT_EQ(pointer.input.position.x, c.liftX);
        pointer.Frame();
        EXPECT_FALSE(pointer.input.releasedThisFrame);
    }
}

TEST(DesktopPointer, ALiftWhereTheLastFrameHeldThePointerEndsInThatFrame) {
    DesktopPointer pointer;
    pointer.Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    pointer.Frame();
    pointer.Send(MouseMotion(180, 200));
    pointer.Frame();
    pointer.Send(MouseButton(SDL_MOUSEBUTTONUP, 180, 200));
    pointer.Frame();
    EXPECT_TRUE(pointer.input.releasedThisFrame);
    // Other buttons and touches SDL mirrors as mouse events are no pointer.
    SDL_Event right = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_Event mirrored = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    mirrored.button.which = SDL_TOUCH_MOUSEID;
    pointer.Send(right);
    pointer.Send(mirrored);
    pointer.Frame();
    EXPECT_FALSE(pointer.input.pressedThisFrame);
}

}  // namespace
