// What the board shows of the pointer while a stroke is drawn: a disc under a finger, and dots
// from a waiting stroke's head to the pointer.

#include "board_test_support.h"

namespace {

using boardtest::BoardGame;
using platform::GameObject;

// Shown spheres beside the board whose alpha is `alpha`.
int Shown(BoardGame& g, float alpha) {
    GameObject holder = g.runtime().GetScene().Find(BoardFeedback::kHolderName);
    int count = 0;
    for (int i = 0; holder && i < holder.ChildCount(); ++i) {
        GameObject o = holder.Child(i);
        if (o.ActiveInHierarchy() && o.GetPrimitive().shape == platform::PrimitiveShape::Sphere &&
            o.GetPrimitive().color.a == alpha)
            ++count;
    }
    return count;
}

// Level 1: red 1-17, green 2-10, orange 8-11, yellow 9-20, cyan 19-25.
TEST(BoardPointerFeedback, FingerDiscAndWaitLine) {
    struct Case {
        const char* name;
        bool touch;
        std::vector<int> boxes;  // pressed on the first, moved through the rest
        bool far;                // then moved two rows away from the head
        int discs;
        bool waitDots;
    };
    const Case cases[] = {
        {"a finger at the head", true, {19, 24}, false, 1, false},
        {"a mouse at the head", false, {19, 24}, false, 0, false},
        {"a finger jumped away", true, {19, 24}, true, 1, true},
        {"a mouse jumped away", false, {19, 24}, true, 0, true},
        {"no stroke: a press on an empty box", true, {13}, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardGame g;
        g.Open(1);
        g.input().touch = c.touch;
        g.Draw(c.boxes);
        if (c.far) g.MoveTo(g.Centre(c.boxes.back() - 10));
        EXPECT_EQ(Shown(g, BoardFeedback::kFingerAlpha), c.discs);
        EXPECT_EQ(Shown(g, BoardFeedback::kWaitAlpha) > 0, c.waitDots);
        g.Release(c.boxes.back());
        EXPECT_EQ(Shown(g, BoardFeedback::kFingerAlpha), 0) << "after the release";
        EXPECT_EQ(Shown(g, BoardFeedback::kWaitAlpha), 0) << "after the release";
    }
}

}  // namespace
