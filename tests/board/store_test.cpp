// The line store's lists, crossings and back-ups, and the mends for slot overflow and for
// releases on the wrong box.

#include "board_test_support.h"

namespace {

using boardtest::BoardGame;
using boardtest::Filled;
using boardtest::Orphans;
using platform::GameObject;
using platform::Vec2;

// Level 1: red 1-17, green 2-10, orange 8-11, yellow 9-20, cyan 19-25.
constexpr int kRed = 0, kGreen = 1, kYellow = 3;

// The segment in slot k of a record runs from the centre of box k to that of box k + 1.
void ExpectSegmentBetween(BoardGame& g, const GameObject& segment, int from, int to) {
    ASSERT_TRUE(segment) << from << "-" << to;
    Vec2 a = g.board().GetPosition(from), b = g.board().GetPosition(to);
    EXPECT_NEAR(segment.Position().x, (a.x + b.x) / 2, 1e-4) << from << "-" << to;
    EXPECT_NEAR(segment.Position().y, (a.y + b.y) / 2, 1e-4) << from << "-" << to;
}

TEST(BoardStore, BackingUpCutsTheStrokeAndRepeatsTheBox) {
    BoardGame g;
    g.Open(1);
    g.Draw({9, 14, 15});
    g.Sounds();
    GameObject cut = (*g.view().StrokeSegments())[1];  // the segment 14-15
    g.Move(14);
    auto v = g.view();
    EXPECT_EQ(Filled(*v.StrokeSlots()), (std::vector<int>{9, 14, 14}));
    EXPECT_EQ(v.State().StrokeBoxCount(), 3);
    EXPECT_EQ(v.State().StrokeSegmentCount(), 3);
    EXPECT_FALSE(cut);
    EXPECT_FALSE((*v.StrokeSegments())[1]);
    EXPECT_TRUE((*v.StrokeSegments())[2]);  // the new pending segment
    EXPECT_EQ(v.State().Head(), 14);
    Vec2 at = g.board().GetPosition(14);
    EXPECT_FLOAT_EQ(v.Cursor().Position().x, at.x);
    EXPECT_FLOAT_EQ(v.Cursor().Position().y, at.y);
    EXPECT_EQ(g.Sounds(), std::vector<std::string>{"LineIntersection"});
}

// Saving drops the repeated box and the empty segment slot, so boxes and segments stay aligned.
TEST(BoardStore, SavedStrokeKeepsBoxesAndSegmentsAligned) {
    BoardGame g;
    g.Open(1);
    g.Draw({9, 14, 15, 14, 13, 18, 23, 24});
    g.Move(19);  // cyan's dot: not entered
    g.Release(24);
    auto v = g.view();
    const std::vector<int> boxes = *v.UnfinishedSlots(kYellow);
    const std::vector<GameObject> segments = *v.UnfinishedSegments(kYellow);
    std::vector<int> path = Filled(boxes);
    ASSERT_EQ(path, (std::vector<int>{9, 14, 13, 18, 23, 24}));
    for (std::size_t k = 0; k + 1 < path.size(); ++k)
        ExpectSegmentBetween(g, segments[k], path[k], path[k + 1]);
    EXPECT_FALSE(segments[path.size() - 1]);  // the pending segment went with the release
    EXPECT_EQ(boxes.size(), 50u);
    EXPECT_TRUE(Orphans(g).empty());
}

// A completed path crossed in its middle keeps the boxes before the crossing, unfinished, and
// ends on the joint dot already there.
TEST(BoardStore, CrossingACompletedPathLeavesItUnfinished) {
    BoardGame g;
    g.Open(1);
    g.Draw({9, 14, 15, 20});  // completed while dragging
    g.Release(20);
    ASSERT_TRUE(g.view().CompletedSlots(kYellow));
    GameObject corner = g.view().JointAt(14);
    ASSERT_TRUE(corner);
    const std::vector<GameObject> segments = *g.view().CompletedSegments(kYellow);
    std::vector<GameObject> gone(segments.begin() + 1, segments.begin() + 4);
    g.Sounds();
    g.Draw({10, 15});
    EXPECT_EQ(g.Sounds(), std::vector<std::string>{"LineIntersection"});
    auto v = g.view();
    EXPECT_FALSE(v.CompletedSlots(kYellow));
    EXPECT_FALSE(v.CompletedSegments(kYellow));
    ASSERT_TRUE(v.UnfinishedSlots(kYellow));
    EXPECT_EQ(Filled(*v.UnfinishedSlots(kYellow)), (std::vector<int>{9, 14}));
    ExpectSegmentBetween(g, (*v.UnfinishedSegments(kYellow))[0], 9, 14);
    EXPECT_FALSE((*v.UnfinishedSegments(kYellow))[1]);
    for (const GameObject& segment : gone)
        EXPECT_FALSE(segment);  // 14-15, 15-20, the cube
    EXPECT_EQ(v.JointAt(14), corner);
    EXPECT_TRUE(Orphans(g).empty());
}

// Red backs up onto its corner at 12 and is released next to its dot: its last box keeps the
// joint dot but has no segment. Crossing red further back must still remove that dot.
TEST(BoardStore, CrossingRemovesTheJointDotOnTheLastBoxOfAReleasedPath) {
    BoardGame g;
    g.Open(1);
    g.Draw({1, 6, 7, 12, 13, 12});
    g.Release(17);
    ASSERT_EQ(g.Paths(), std::vector<std::string>{"path 0 completed 1 6 7 12"});
    GameObject corner = g.view().JointAt(12);
    ASSERT_TRUE(corner);
    g.Drag({11, 6, 6});
    EXPECT_FALSE(corner);
    EXPECT_FALSE(g.view().JointAt(12));
    g.Open(2);
    EXPECT_EQ(g.CountUnderBoard(), 22);
}

TEST(BoardStore, CrossingTheFirstBoxAfterADotCapsTheDot) {
    BoardGame g;
    g.Open(1);
    g.Drag({2, 3, 4, 4});
    g.Drag({8, 3, 3});
    auto v = g.view();
    EXPECT_EQ(Filled(*v.UnfinishedSlots(kGreen)), std::vector<int>{2});
    ASSERT_TRUE(v.JointAt(2));
    EXPECT_EQ(v.JointAt(2).GetPrimitive().color, g.game.levels.GetColorMapping()[kGreen]);
    EXPECT_TRUE(Orphans(g).empty());
}

// Each back-up leaves a repeated box, so a stroke that goes back and forth needs more slots
// than the board has boxes; it keeps drawing, and saving still drops the repeats.
TEST(BoardStore, BackingUpAgainAndAgainKeepsDrawing) {
    BoardGame g;
    g.Open(1);
    g.Draw({9, 14});
    for (int i = 0; i < 60; ++i) {
        g.Move(15);
        g.Move(14);
    }
    EXPECT_GT(g.view().State().StrokeBoxCount(), 26);
    g.Move(13);
    g.Move(12);
    EXPECT_EQ(g.Paths(), std::vector<std::string>{"stroke 3 9 14 13 12"});
    g.Release(12);
    EXPECT_EQ(g.Paths(), std::vector<std::string>{"path 3 unfinished 9 14 13 12"});
    EXPECT_TRUE(Orphans(g).empty());
    EXPECT_EQ(g.CountUnderBoard(), 22 + 3 + 1 + 1);  // segments, the joint on 14, the cap
}

// The slot counts of a long stroke on 8 x 8 survive the change to 5 x 5; the next drag there is
// still tested against the old head, and its search of the stroke must stay inside the new list.
TEST(BoardStore, CountsFromALargerBoardStayInsideTheNewLists) {
    BoardGame g;
    g.Open(451);  // 8 x 8, with a pair from 3 to 59 round the top-left corner
    g.Draw({3, 2, 1, 9});
    for (int i = 0; i < 40; ++i) {
        g.Move(1);
        g.Move(9);
    }
    g.Release(9);
    ASSERT_GT(g.view().State().StrokeBoxCount(), 26);
    ASSERT_EQ(g.view().State().Head(), 9);
    g.Open(1);
    g.Press(13);  // an empty box: no stroke
    g.Move(14);   // next to the old head
    g.Release(14);
    EXPECT_TRUE(g.Paths().empty());
    EXPECT_EQ(g.board().MoveCount(), 0);
    g.Drag({1, 6, 7});
    EXPECT_EQ(g.Paths(), std::vector<std::string>{"path 0 unfinished 1 6"});
    EXPECT_TRUE(Orphans(g).empty());
}

TEST(BoardStore, ReleaseNextToTheHeadCapsTheLastBox) {
    BoardGame g;
    g.Open(1);
    g.Drag({9, 14, 15});
    auto v = g.view();
    EXPECT_TRUE(v.JointAt(14));
    EXPECT_FALSE(v.JointAt(15));
    EXPECT_EQ(Filled(*v.UnfinishedSlots(kYellow)), (std::vector<int>{9, 14}));
}

TEST(BoardStore, ReleaseOnADotOfAnotherColourCompletesNothing) {
    BoardGame g;
    g.Open(1);
    g.Drag({10, 5, 4});  // green unfinished from its dot 10
    g.Press(1);          // red, released on green's dot 2 next to it
    g.Release(2);
    auto v = g.view();
    EXPECT_FALSE(v.CompletedSlots(kGreen));
    EXPECT_EQ(Filled(*v.UnfinishedSlots(kGreen)), (std::vector<int>{10, 5}));
    EXPECT_EQ(Filled(*v.UnfinishedSlots(kRed)), std::vector<int>{1});
    EXPECT_TRUE(v.JointAt(1));
}

}  // namespace
