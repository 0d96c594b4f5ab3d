/*
 * Drives an Animator by hand with chosen time steps and checks the positions it sets and the
 * events it fires. Slide builds a one-second state, and Played holds an object with its animator
 * and records fired operations. A test adds states, sets the integer "Go" to the value of the
 * state it wants, and then steps; the state is entered during a step, not when the integer is set.
 */
#include "platform/core/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace platform {
namespace {

// The clip moves x from 0 to 100, so a linear position reads as the percentage of the second
// played. The state is chosen when "Go" equals value.
AnimState Slide(int value, bool easeOut, bool loop, std::vector<AnimEvent> events = {}) {
    AnimClip clip;
    clip.duration = 1.0f;
    clip.loop = loop;
    MoveTrack track;
    track.from = [] { return Vec3{0, 0, 0}; };
    track.to = [] { return Vec3{100, 0, 0}; };
    track.easeOut = easeOut;
    clip.tracks.push_back(track);
    clip.events = std::move(events);
    return {"slide", "Go", value, std::move(clip)};
}

struct Played {
    // Members are initialised in the order declared, so the scene must come before the object made
    // in it, and the object before its animator.
    Scene scene;
    GameObject object = scene.Create("Mover");
    Animator& animator = object.AddAnimator();
    std::vector<std::string> fired;

    void Step(float dt) {
        animator.Step(dt, object, [&](const AnimEvent& e) { fired.push_back(e.operation); });
    }
};

TEST(Animator, EaseOutCoversMoreGroundEarlyAndEndsOnTheSamePose) {
    Played linear, eased;
    linear.animator.AddState(Slide(1, false, false));
    eased.animator.AddState(Slide(1, true, false));
    for (Played* p : {&linear, &eased}) {
        p->animator.SetInteger("Go", 1);
        p->Step(0);
        p->Step(0.25f);
    }
    EXPECT_FLOAT_EQ(linear.object.LocalPosition().x, 25);
    // A quarter of the way in, 1 - 0.75 * 0.75 = 0.4375 of the distance is covered.
    EXPECT_FLOAT_EQ(eased.object.LocalPosition().x, 43.75f);  // 1 - (1 - t)^2
    for (Played* p : {&linear, &eased}) {
        // These steps bring the time to 1.25 s, past the clip's end, where both must rest at 100.
        p->Step(0.5f);
        p->Step(0.5f);
    }
    EXPECT_FLOAT_EQ(linear.object.LocalPosition().x, 100);
    EXPECT_FLOAT_EQ(eased.object.LocalPosition().x, 100);
}

TEST(Animator, LoopingClipRestartsAndFiresItsStartEventEveryRound) {
    Played p;
    p.animator.AddState(Slide(1, false, true, {{0, "", "Round"}, {1, "", "End"}}));
    p.animator.SetInteger("Go", 1);
    p.Step(0);  // enters: time-0 event
    p.Step(0.5f);
    p.Step(0.5f);  // ends
    p.Step(0.5f);  // enters again from its beginning and plays its first step
    EXPECT_EQ(p.fired, (std::vector<std::string>{"Round", "End", "Round"}));
    // The step that enters the clip again also plays its 0.5 s, so the object is already halfway.
    EXPECT_FLOAT_EQ(p.object.LocalPosition().x, 50);
    p.Step(0.5f);
    EXPECT_EQ(p.fired.back(), "End");
    EXPECT_EQ(p.fired.size(), 4u);
}

TEST(Animator, ClipWithoutLoopHoldsItsEndPose) {
    Played p;
    p.animator.AddState(Slide(1, false, false, {{0, "", "Round"}}));
    p.animator.SetInteger("Go", 1);
    for (int i = 0; i < 5; ++i)
        p.Step(0.5f);
    EXPECT_EQ(p.fired.size(), 1u);
    EXPECT_FLOAT_EQ(p.object.LocalPosition().x, 100);
}

// A clip as long as a delayed call ends on the same frame, and an event that replaces the
// animator it belongs to does not pull it away from under the step that fired it.
TEST(Animator, ClipEndsOnTheFrameItsLengthSays) {
    // The expected counts are 60, 50 and 30 frames, although sums of such float steps may not land
    // exactly on 1. The first step both enters the state and advances it.
    for (float dt : {1.0f / 60, 0.02f, 1.0f / 30}) {
        Played p;
        p.animator.AddState(Slide(1, false, false, {{1, "", "End"}}));
        p.animator.SetInteger("Go", 1);
        int frames = 0;
        // The limit ends the loop even if the event does not come.
        while (p.fired.empty() && frames < 1000) {
            p.Step(dt);
            ++frames;
        }
        EXPECT_EQ(frames, static_cast<int>(std::lround(1.0f / dt))) << "dt " << dt;
    }
}

TEST(Animator, StateChosenByAnEventIsEnteredInTheSameStep) {
    Played p;
    p.animator.AddState(Slide(1, false, false, {{1, "", "End"}}));
    AnimState back = Slide(2, false, false);
    back.clip.tracks[0].from = [] { return Vec3{-50, 0, 0}; };
    p.animator.AddState(back);
    p.animator.SetInteger("Go", 1);
    p.Step(0);
    // Calls the animator directly because the callback has to change "Go" while the step is still
    // running, where Played::Step would only record the event.
    p.animator.Step(1.0f, p.object, [&](const AnimEvent&) { p.animator.SetInteger("Go", 2); });
    ASSERT_NE(p.animator.Current(), nullptr);
    EXPECT_EQ(p.animator.Current()->value, 2);
    EXPECT_FLOAT_EQ(p.object.LocalPosition().x, -50);  // drawn in the new state's first pose
}

}  // namespace
}  // namespace platform
