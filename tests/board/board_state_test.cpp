// The board's rules on the state alone: steps go in as box numbers, paths, outcomes, move
// counts and shapes come out as plain values.

#include "board/board_state.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using board::BoardState;
using board::Outcome;
using board::PathView;
using board::Shape;
using board::ShapeKind;
using Pairs = std::vector<BoardState::Pair>;

// Level 1:
//    1R  2G  3   4   5
//    6   7   8O  9Y 10G
//   11O 12  13  14  15
//   16  17R 18  19C 20Y
//   21  22  23  24  25C
const Pairs kLevel1 = {{1, 17}, {2, 10}, {8, 11}, {9, 20}, {19, 25}};
constexpr int kRed = 0, kGreen = 1, kYellow = 3;

// A dot at each end of every row: the middle rows are free to wander in.
const Pairs kRowEnds = {{1, 5}, {6, 10}, {11, 15}, {16, 20}, {21, 25}};
// Each pair side by side in the first two columns; the rest of the board stays empty.
const Pairs kSideBySide = {{1, 2}, {6, 7}, {11, 12}, {16, 17}, {21, 22}};

std::string OutcomeText(const Outcome& o) {
    std::string text;
    if (o.started) text += 's';
    if (o.backedUp) text += 'b';
    if (o.cut) text += 'c';
    if (o.joined) text += 'j';
    if (o.solved) text += '!';
    return text.empty() ? "-" : text;
}

// Plays `steps`, ending the frame after each as the game does, and gives each step's outcome.
// "p7" presses on box 7, "d8" drags onto 8, "r8" releases on 8; a capital P or R happens outside
// the board's band, and -1 is off the board.
std::string Play(BoardState& state, std::string_view steps) {
    std::istringstream in{std::string(steps)};
    std::string token, outcomes;
    while (in >> token) {
        const int box = std::stoi(token.substr(1));
        Outcome o;
        switch (token[0]) {
            case 'p':
            case 'P':
                o = state.Press(box, token[0] == 'p');
                break;
            case 'd':
                o = state.Drag(box);
                break;
            case 'r':
            case 'R':
                o = state.Release(box, token[0] == 'r');
                break;
            default:
                ADD_FAILURE() << "unknown step " << token;
        }
        state.EndFrame();
        outcomes += (outcomes.empty() ? "" : " ") + OutcomeText(o);
    }
    return outcomes;
}

BoardState Level(const Pairs& pairs, std::string_view steps = {}) {
    BoardState state;
    state.NewLevel(5, pairs);
    Play(state, steps);
    return state;
}

// The paths as a player reads them: "path 0 unfinished 1 6", "stroke 3 9 14".
std::vector<std::string> Paths(const BoardState& state) {
    auto boxesText = [](const std::vector<int>& boxes) {
        std::string text;
        for (int box : boxes)
            text += " " + std::to_string(box);
        return text;
    };
    std::vector<std::string> lines;
    for (int c = 0; c < state.ColourCount(); ++c) {
        PathView path = state.Path(c);
        if (path.kind == PathView::Kind::None) continue;
        lines.push_back("path " + std::to_string(c) +
                        (path.kind == PathView::Kind::Completed ? " completed" : " unfinished") +
                        boxesText(path.boxes));
    }
    if (!state.StrokeBoxes().empty())
        lines.push_back("stroke " + std::to_string(state.StrokeColour()) +
                        boxesText(state.StrokeBoxes()));
    return lines;
}

// The first `count` slots of a list.
std::vector<int> FirstSlots(const std::vector<int>& slots, std::size_t count) {
    return {slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(count)};
}

// One rule's cases: steps played on a level from its start, with what each step returned and
// what the board then shows.
struct Case {
    const char* name;
    Pairs pairs;
    const char* steps;
    const char* outcomes;
    std::vector<std::string> paths;
    int moves;
};

void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardState state;
        state.NewLevel(5, c.pairs);
        EXPECT_EQ(Play(state, c.steps), c.outcomes);
        EXPECT_EQ(Paths(state), c.paths);
        EXPECT_EQ(state.Moves(), c.moves);
    }
}

// ---- press

TEST(BoardStatePress, StartsContinuesOrCutsWhereItLands) {
    ExpectCases({
        {"a dot removes the colour's unfinished path",
         kLevel1,
         "p1 d6 d7 r7 p17",
         "s - - - s",
         {"stroke 0 17"},
         2},
        {"a dot removes the colour's completed path",
         kLevel1,
         "p1 d6 d7 d12 d17 r17 p1",
         "s - - - j - s",
         {"stroke 0 1"},
         2},
        {"a dot of another colour leaves this one alone",
         kLevel1,
         "p1 d6 r6 p2 d3",
         "s - - s -",
         {"path 0 unfinished 1 6", "stroke 1 2 3"},
         2},
        {"the last box of an unfinished path continues it",
         kLevel1,
         "p1 d6 d7 r7 p7 d12 r12",
         "s - - - s - -",
         {"path 0 unfinished 1 6 7 12"},
         2},
        {"the middle of an unfinished path cuts it there",
         kLevel1,
         "p1 d6 d7 d12 r12 p6",
         "s - - - - s",
         {"path 0 unfinished 1", "stroke 0 6"},
         2},
        {"the middle of a completed path leaves the boxes before it",
         kLevel1,
         "p1 d6 d7 d12 d17 r17 p7",
         "s - - - j - s",
         {"path 0 unfinished 1 6", "stroke 0 7"},
         2},
        {"an empty box starts nothing",
         kLevel1,
         "p1 d6 r6 p13 d14",
         "s - - - -",
         {"path 0 unfinished 1 6"},
         1},
        {"off the board starts nothing", kLevel1, "p-1", "-", {}, 0},
        {"outside the band starts nothing, even over a dot", kLevel1, "P1 d6 r6", "- - -", {}, 0},
    });
}

const char* const kLevel1Solution =
    "p1 d6 d7 d12 d17 r17 p2 d3 d4 d5 d10 r10 p8 d13 d18 d23 d22 d21 d16 d11 r11 "
    "p9 d14 d15 d20 r20 p19 d24 d25 r25";

// A press in the middle of a completed path leaves a colour that no longer counts: the board
// stops being solved. The segment into the pressed box stays, for the stroke goes on from it.
TEST(BoardStatePress, InTheMiddleOfACompletedPathUncompletesIt) {
    BoardState state = Level(kLevel1, kLevel1Solution);
    ASSERT_TRUE(state.Solved());
    ASSERT_NE(state.Joints()[7], 0);  // the turn at 7
    const std::vector<board::ShapeId> segments = state.Completed(kRed)->segments;
    EXPECT_EQ(OutcomeText(state.Press(7, true)), "s");
    EXPECT_FALSE(state.Solved());
    EXPECT_FALSE(state.Completed(kRed));
    EXPECT_EQ(state.Path(kRed), (PathView{PathView::Kind::Unfinished, {1, 6}}));
    EXPECT_EQ(state.Joints()[7], 0);
    EXPECT_NE(state.Joints()[6], 0);
    state.EndFrame();
    EXPECT_TRUE(state.Present(segments[0]));   // 1-6
    EXPECT_TRUE(state.Present(segments[1]));   // 6-7
    EXPECT_FALSE(state.Present(segments[2]));  // 7-12
    EXPECT_FALSE(state.Present(segments[3]));  // 12-17
    EXPECT_EQ(state.Moves(), 6);
}

// ---- drag

TEST(BoardStateDrag, ExtendsOnlyOntoAFreeNeighbour) {
    ExpectCases({
        {"a neighbour across", kLevel1, "p1 d6 d7", "s - -", {"stroke 0 1 6 7"}, 1},
        {"a diagonal", kLevel1, "p1 d7", "s -", {"stroke 0 1"}, 1},
        {"two boxes across", kLevel1, "p1 d3", "s -", {"stroke 0 1"}, 1},
        {"two boxes down", kLevel1, "p1 d11", "s -", {"stroke 0 1"}, 1},
        {"the next number on the next row", kLevel1, "p20 d15 d16", "s - -", {"stroke 3 20 15"}, 1},
        {"off the board", kLevel1, "p1 d-1 d6", "s - -", {"stroke 0 1 6"}, 1},
        {"the head itself", kLevel1, "p1 d6 d6", "s - -", {"stroke 0 1 6"}, 1},
        {"a dot of another colour", kLevel1, "p1 d6 d7 d8 d2", "s - - - -", {"stroke 0 1 6 7"}, 1},
    });
}

TEST(BoardStateDrag, TheOppositeDotJoinsTheColour) {
    ExpectCases({
        {"from a dot",
         kLevel1,
         "p1 d6 d7 d12 d17",
         "s - - - j",
         {"path 0 completed 1 6 7 12 17"},
         1},
        {"going on from the unfinished path started at the other dot",
         kLevel1,
         "p17 d12 r12 p12 d7 d6 d1",
         "s - - s - - j",
         {"path 0 completed 17 12 7 6 1"},
         2},
        {"nothing moves once joined",
         kLevel1,
         "p1 d6 d7 d12 d17 d22 d18 r18",
         "s - - - j - - -",
         {"path 0 completed 1 6 7 12 17"},
         1},
        {"the dot it started from is no join", kRowEnds, "p1 d2 d1", "s - b", {"stroke 0 1"}, 1},
    });

    BoardState state = Level(kRowEnds, "p1 d2 d3 d4");
    const board::ShapeId cursor = state.Cursor();
    ASSERT_TRUE(state.Present(cursor));
    EXPECT_EQ(OutcomeText(state.Drag(5)), "j");
    EXPECT_TRUE(state.StrokeJoined());
    EXPECT_FALSE(state.StrokeInProgress());
    state.EndFrame();
    EXPECT_FALSE(state.Present(cursor));
}

// ---- cuts

TEST(BoardStateCut, BackingUpAndCrossing) {
    ExpectCases({
        {"A: back onto the stroke", kRowEnds, "p1 d2 d3 d2", "s - - b", {"stroke 0 1 2"}, 1},
        {"A: back round a loop",
         kRowEnds,
         "p1 d2 d3 d8 d7 d2 d7",
         "s - - - - b -",
         {"stroke 0 1 2 7"},
         1},
        {"A: back onto the first box", kRowEnds, "p1 d2 d1 d2", "s - b -", {"stroke 0 1 2"}, 1},
        // The first back-up onto the first box left no first segment once its frame ended: a
        // later back-up onto a dot starts the stroke afresh, one onto an empty box draws on.
        {"A: back onto the dot again", kRowEnds, "p1 d2 d1 d2 d1", "s - b - sb", {"stroke 0 1"}, 2},
        {"A: back onto an empty box after that",
         kRowEnds,
         "p1 d2 d1 d2 d3 d2 d7",
         "s - b - - b -",
         {"stroke 0 1 2 7"},
         1},
        {"B: back onto the colour's own unfinished path",
         kLevel1,
         "p1 d6 d7 d12 r12 p12 d7",
         "s - - - - s sb",
         {"path 0 unfinished 1 6", "stroke 0 7"},
         3},
        {"C: across a completed path",
         kLevel1,
         "p2 d3 d4 d5 d10 r10 p9 d4",
         "s - - - j - s c",
         {"path 1 unfinished 2 3", "stroke 3 9 4"},
         2},
        {"C: across a completed path, drawing on",
         kLevel1,
         "p9 d14 d15 d20 r20 p10 d15 d14",
         "s - - j - s c c",
         {"path 3 unfinished 9", "stroke 1 10 15 14"},
         2},
        {"D: across an unfinished path",
         kLevel1,
         "p2 d3 d4 d5 r5 p9 d4",
         "s - - - - s c",
         {"path 1 unfinished 2 3", "stroke 3 9 4"},
         2},
        {"D: across the first box after a dot",
         kLevel1,
         "p2 d3 d4 r4 p8 d3",
         "s - - - s c",
         {"path 1 unfinished 2", "stroke 2 8 3"},
         2},
    });
}

// 1 -> 2 -> 3 -> 2 leaves box 2 twice in the stroke's slots; the segment 2-3 and the pending
// segment are gone once the frame ends.
TEST(BoardStateCut, BackingOntoTheStrokeRepeatsTheBox) {
    BoardState state = Level(kRowEnds, "p1 d2 d3");
    const std::vector<board::ShapeId> before = *state.StrokeSegments();
    const board::ShapeId twoThree = before[1], pending = before[2];
    ASSERT_TRUE(state.Present(twoThree) && state.Present(pending));
    ASSERT_EQ(state.Find(twoThree)->to, 3);

    EXPECT_EQ(OutcomeText(state.Drag(2)), "b");
    EXPECT_EQ(FirstSlots(*state.StrokeSlots(), 4), (std::vector<int>{1, 2, 2, 0}));
    EXPECT_EQ(state.StrokeBoxCount(), 3);
    EXPECT_EQ(state.StrokeBoxes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(state.Head(), 2);
    // Cut, but present until the frame ends.
    ASSERT_TRUE(state.Present(twoThree) && state.Present(pending));
    EXPECT_TRUE(state.Find(twoThree)->dying);
    EXPECT_TRUE(state.Find(pending)->dying);
    ASSERT_TRUE(state.Present(state.Cursor()));
    EXPECT_EQ(state.Find(state.Cursor())->from, 2);
    state.EndFrame();
    EXPECT_FALSE(state.Present(twoThree));
    EXPECT_FALSE(state.Present(pending));
    EXPECT_TRUE(state.Present(before[0]));

    // It draws on from 2, and the saved path drops the repeat.
    Play(state, "d7 d12 r12");
    EXPECT_EQ(state.Path(0), (PathView{PathView::Kind::Unfinished, {1, 2, 7, 12}}));
    ASSERT_TRUE(state.Unfinished(0));
    const BoardState::Record& saved = *state.Unfinished(0);
    EXPECT_EQ(FirstSlots(saved.boxes, 5), (std::vector<int>{1, 2, 7, 12, 0}));
    for (int k = 0; k < 3; ++k) {
        const Shape* segment = state.Find(saved.segments[static_cast<std::size_t>(k)]);
        ASSERT_TRUE(segment) << k;
        EXPECT_EQ(segment->from, saved.boxes[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(segment->to, saved.boxes[static_cast<std::size_t>(k) + 1]) << k;
    }
}

// Each back-up leaves a repeated box, so going back and forth uses up more slots than the
// board has boxes; the stroke keeps drawing.
TEST(BoardStateCut, BackingUpAgainAndAgainKeepsDrawing) {
    BoardState state = Level(kLevel1, "p9 d14");
    for (int i = 0; i < 60; ++i)
        Play(state, "d15 d14");
    EXPECT_GT(state.StrokeBoxCount(), 26);
    Play(state, "d13 d12");
    EXPECT_EQ(Paths(state), std::vector<std::string>{"stroke 3 9 14 13 12"});
    Play(state, "r12");
    EXPECT_EQ(Paths(state), std::vector<std::string>{"path 3 unfinished 9 14 13 12"});
    EXPECT_EQ(state.Moves(), 1);
}

// The crossed path ends on a cap of its own colour; a cut completed path no longer counts.
TEST(BoardStateCut, TheCrossedPathEndsOnACap) {
    struct Crossing {
        const char* name;
        const char* steps;
        int crossed;
        int cap;
    };
    const Crossing crossings[] = {
        {"a completed path in its middle", "p2 d3 d4 d5 d10 r10 p9 d4", kGreen, 3},
        {"an unfinished path in its middle", "p2 d3 d4 d5 r5 p9 d4", kGreen, 3},
        {"the first box after the dot", "p2 d3 d4 r4 p8 d3", kGreen, 2},
        {"the box after a turn", "p9 d14 d15 d20 r20 p10 d15", kYellow, 14},
    };
    for (const Crossing& c : crossings) {
        SCOPED_TRACE(c.name);
        BoardState state = Level(kLevel1, c.steps);
        EXPECT_FALSE(state.Completed(c.crossed));
        const Shape* cap = state.Find(state.Joints()[static_cast<std::size_t>(c.cap)]);
        ASSERT_TRUE(cap);
        EXPECT_EQ(cap->kind, ShapeKind::Joint);
        EXPECT_EQ(cap->colour, c.crossed);
        EXPECT_EQ(cap->from, c.cap);
        // Its segments are the steps between the boxes it keeps, and none past the cap.
        const std::vector<int> kept = state.Path(c.crossed).boxes;
        ASSERT_EQ(kept.back(), c.cap);
        std::vector<std::pair<int, int>> steps, expected;
        for (const Shape& s : state.Shapes())
            if (s.colour == c.crossed && s.kind == ShapeKind::Segment)
                steps.emplace_back(s.from, s.to);
        for (std::size_t k = 0; k + 1 < kept.size(); ++k)
            expected.emplace_back(kept[k], kept[k + 1]);
        EXPECT_EQ(steps, expected);
    }
}

// ---- release

TEST(BoardStateRelease, SavesTheStrokeOrCompletesTheColour) {
    ExpectCases({
        {"on the head", kLevel1, "p9 d14 d15 r15", "s - - -", {"path 3 unfinished 9 14 15"}, 1},
        {"next to the head, which stays out",
         kLevel1,
         "p9 d14 r15",
         "s - -",
         {"path 3 unfinished 9 14"},
         1},
        {"off the board", kLevel1, "p9 d14 r-1", "s - -", {"path 3 unfinished 9 14"}, 1},
        {"outside the band", kLevel1, "p9 d14 R15", "s - -", {"path 3 unfinished 9 14"}, 1},
        {"far from the head", kLevel1, "p9 d14 r1", "s - -", {"path 3 unfinished 9 14"}, 1},
        {"next to the opposite dot",
         kLevel1,
         "p1 d6 d7 d12 r17",
         "s - - - j",
         {"path 0 completed 1 6 7 12"},
         1},
        {"next to the opposite dot outside the band",
         kLevel1,
         "p1 d6 d7 d12 R17",
         "s - - - -",
         {"path 0 unfinished 1 6 7 12"},
         1},
        {"a one-box stroke next to the opposite dot",
         kSideBySide,
         "p1 r2",
         "s j",
         {"path 0 completed 1"},
         1},
        {"on a dot of another colour whose path starts opposite",
         kLevel1,
         "p10 d5 r4 p1 r2",
         "s - - s -",
         {"path 0 unfinished 1", "path 1 unfinished 10 5"},
         2},
        {"with no stroke", kLevel1, "r5 p13 r14", "- - -", {}, 0},
    });
}

// The joint dots left after the release: the turns, and a cap on the last box of a path left
// unfinished; the cursor is gone.
TEST(BoardStateRelease, CapsTheLastBoxUnlessItCompletes) {
    struct Release {
        const char* steps;
        std::vector<int> joints;
    };
    const Release releases[] = {
        {"p9 d14 d15 r15", {14, 15}}, {"p9 d14 r15", {14}},         {"p9 d14 r-1", {14}},
        {"p9 d14 R15", {14}},         {"p1 d6 d7 d12 r17", {6, 7}},
    };
    for (const Release& r : releases) {
        SCOPED_TRACE(r.steps);
        BoardState state = Level(kLevel1, r.steps);
        EXPECT_FALSE(state.Present(state.Cursor()));
        std::vector<int> joints;
        for (const Shape& s : state.Shapes())
            if (s.kind == ShapeKind::Joint) {
                joints.push_back(s.from);
                EXPECT_EQ(s.colour, state.StrokeColour());
                EXPECT_EQ(state.Joints()[static_cast<std::size_t>(s.from)], s.id);
            }
        EXPECT_EQ(joints, r.joints);
    }
}

// ---- solved

TEST(BoardStateSolved, EveryColourJoined) {
    struct Solve {
        const char* name;
        Pairs pairs;
        std::string steps;
        bool solved;
    };
    const std::string fourColours =
        "p1 d6 d7 d12 d17 r17 p2 d3 d4 d5 d10 r10 p8 d13 d18 d23 d22 d21 d16 d11 r11 "
        "p9 d14 d15 d20 r20 ";
    const Solve solves[] = {
        {"every box filled", kLevel1, kLevel1Solution, true},
        {"the last colour released next to its dot", kLevel1, fourColours + "p19 d24 r25", true},
        {"one-box strokes released next to their dots", kSideBySide,
         "p1 r2 p6 r7 p11 r12 p16 r17 p21 r22", true},
        {"boxes left empty", kSideBySide, "p1 d2 r2 p6 d7 r7 p11 d12 r12 p16 d17 r17 p21 d22 r22",
         true},
        {"one colour unfinished", kLevel1, fourColours + "p19 d24 r24", false},
        {"a completed path crossed by the last colour", kLevel1,
         fourColours + "p19 d24 d23 d24 d25 r25", false},
        {"a completed path restarted", kSideBySide, "p1 r2 p6 r7 p11 r12 p16 r17 p21 r22 p1",
         false},
        {"nothing drawn", kLevel1, "", false},
    };
    for (const Solve& s : solves) {
        SCOPED_TRACE(s.name);
        BoardState state = Level(s.pairs, s.steps);
        EXPECT_EQ(state.Solved(), s.solved);
    }
}

// A level that wants every cell: joining every colour solves it only once no cell is empty, a
// joined colour's dots counting as covered also when the last step was a release beside one.
TEST(BoardStateSolved, AFullBoardWhenTheLevelAsksForIt) {
    struct Solve {
        const char* name;
        Pairs pairs;
        std::string steps;
        bool allJoined, solved;
    };
    const std::string rows = "p1 d2 d3 d4 d5 p6 d7 d8 d9 d10 p11 d12 d13 d14 d15 p16 d17 d18 d19 ";
    const Solve solves[] = {
        {"every box filled", kLevel1, kLevel1Solution, true, true},
        {"boxes left empty", kSideBySide, "p1 d2 r2 p6 d7 r7 p11 d12 r12 p16 d17 r17 p21 d22 r22",
         true, false},
        {"the last row drawn", kRowEnds, rows + "d20 p21 d22 d23 d24 d25", true, true},
        {"the last row released next to its dot", kRowEnds, rows + "d20 p21 d22 d23 d24 r25", true,
         true},
        {"one row short of its dot", kRowEnds, rows + "d20 p21 d22 d23 d24 r24", false, false},
    };
    for (const Solve& s : solves) {
        SCOPED_TRACE(s.name);
        BoardState state;
        state.NewLevel(5, s.pairs, {.fillBoard = true});
        Play(state, s.steps);
        EXPECT_EQ(state.AllJoined(), s.allJoined);
        EXPECT_EQ(state.Filled(), s.solved);
        EXPECT_EQ(state.Solved(), s.solved);
        // The same strokes on a level that asks for no more than the joins.
        BoardState joinsOnly = Level(s.pairs, s.steps);
        EXPECT_EQ(joinsOnly.Solved(), s.allJoined);
    }
}

// A made level may have fewer pairs than rows or more: every colour has its records, a stroke
// cuts a colour past the fifth, and the solve waits for the last colour whatever its number.
TEST(BoardStateSolved, AsManyColoursAsPairs) {
    // Three pairs: rows 1 and 2 as one snake, row 3, rows 4 and 5 as another snake.
    BoardState few;
    few.NewLevel(5, {{1, 6}, {11, 15}, {16, 21}}, {.fillBoard = true});
    EXPECT_EQ(few.ColourCount(), 3);
    EXPECT_EQ(Play(few, "p1 d2 d3 d4 d5 d10 d9 d8 d7 d6 p11 d12 d13 d14 d15"),
              "s - - - - - - - - j s - - - j");
    EXPECT_EQ(Play(few, "p16 d17 d18 d19 d20 d25 d24 d23 d22"), "s - - - - - - - -");
    EXPECT_FALSE(few.Solved());
    EXPECT_EQ(Play(few, "d21"), "j!");

    // Eight pairs, side by side in columns 1 and 2 and in column 4 and 5 of rows 1 and 2, and
    // one down column 4: colour 7, crossed by colour 6, is cut.
    BoardState many;
    many.NewLevel(5, {{1, 2}, {6, 7}, {11, 12}, {16, 17}, {21, 22}, {4, 5}, {9, 10}, {14, 24}});
    EXPECT_EQ(many.ColourCount(), 8);
    EXPECT_EQ(Play(many, "p14 d19 d24"), "s - j");
    EXPECT_EQ(Play(many, "p10 d15 d20 d19"), "s - - c");
    EXPECT_EQ(Paths(many),
              (std::vector<std::string>{"path 7 unfinished 14", "stroke 6 10 15 20 19"}));
}

// The step that joins the last colour says so, and the board is solved from that step on, not
// only once the frame ends.
TEST(BoardStateSolved, FromTheJoiningStepOn) {
    for (bool byRelease : {false, true}) {
        SCOPED_TRACE(byRelease ? "by release" : "by drag");
        BoardState state = Level(kSideBySide, "p1 r2 p6 r7 p11 r12 p16 r17 p21");
        ASSERT_FALSE(state.Solved());
        Outcome o = byRelease ? state.Release(22, true) : state.Drag(22);
        EXPECT_TRUE(o.joined);
        EXPECT_TRUE(o.solved);
        EXPECT_TRUE(state.Solved());
        state.EndFrame();
        EXPECT_TRUE(state.Solved());
        Play(state, "r22");
        EXPECT_TRUE(state.Solved());
    }
}

// ---- the head carries over to the next level

// The stroke's head, colour and slot counts outlive NewLevel: a drag after a press that starts
// nothing is tested against the old head, and where it lands on a box a stroke could start on,
// the stroke starts there.
TEST(BoardStateNewLevel, ADragAfterAFailedPressFollowsTheOldHead) {
    // Red's dots on the next level lie below and beside the old head at 7.
    const Pairs below = {{12, 14}, {1, 5}, {16, 20}, {21, 25}, {6, 10}};
    struct Carry {
        const char* name;
        Pairs next;
        const char* steps;
        const char* outcomes;
        std::vector<std::string> paths;
        int moves;
    };
    const Carry carries[] = {
        {"next to the old head, on a dot of its colour",
         below,
         "p3 d12 d13 d14",
         "- s - j",
         {"path 0 completed 12 13 14"},
         1},
        {"not next to the old head", below, "p3 d13", "- -", {}, 0},
        {"next to the old head, on a dot of another colour", below, "p3 d6", "- -", {}, 0},
        {"next to the old head, on an empty box", kLevel1, "p3 d12 d13", "- - -", {}, 0},
    };
    for (const Carry& c : carries) {
        SCOPED_TRACE(c.name);
        BoardState state = Level(kLevel1, "p1 d6 d7 r7");
        ASSERT_EQ(state.Head(), 7);
        state.NewLevel(5, c.next);
        EXPECT_EQ(state.Moves(), 0);
        EXPECT_TRUE(Paths(state).empty());
        EXPECT_EQ(state.Head(), 7);
        EXPECT_EQ(Play(state, c.steps), c.outcomes);
        EXPECT_EQ(Paths(state), c.paths);
        EXPECT_EQ(state.Moves(), c.moves);
    }
    // Without a head from before, the same drag starts nothing.
    BoardState fresh = Level(below, "p3 d12 d13 d14");
    EXPECT_TRUE(Paths(fresh).empty());
    EXPECT_EQ(fresh.Moves(), 0);
}

// A long stroke on 8 x 8 leaves slot counts past the end of the 5 x 5 lists; the next drag there
// must stay inside them.
TEST(BoardStateNewLevel, CountsFromALargerBoardStayInsideTheNewLists) {
    const Pairs eight = {{3, 64},  {11, 16}, {17, 24}, {25, 32},
                         {33, 40}, {41, 48}, {49, 56}, {57, 63}};
    BoardState state;
    state.NewLevel(8, eight);
    Play(state, "p3 d2 d1 d9");
    for (int i = 0; i < 40; ++i)
        Play(state, "d1 d9");
    Play(state, "r9");
    ASSERT_GT(state.StrokeBoxCount(), 26);
    ASSERT_GT(state.StrokeSegmentCount(), 26);
    ASSERT_EQ(state.Head(), 9);

    state.NewLevel(5, kLevel1);
    EXPECT_EQ(Play(state, "p13 d14 d15 r15"), "- - - -");  // 14 is below the old head
    EXPECT_TRUE(Paths(state).empty());
    EXPECT_EQ(state.Moves(), 0);
    EXPECT_EQ(Play(state, "p1 d6 r7"), "s - -");
    EXPECT_EQ(Paths(state), std::vector<std::string>{"path 0 unfinished 1 6"});
}

// Nothing in the rules stops at 8 x 8 or at 64 boxes: a 12 x 12 board with a pair on each row
// is solved row by row, and a crossing there cuts as on any board.
TEST(BoardStateNewLevel, BoardsPastEightByEight) {
    const int n = 12;
    Pairs rows;
    std::string steps;
    for (int r = 0; r < n; ++r) {
        rows.push_back({r * n + 1, r * n + n});
        steps += " p" + std::to_string(r * n + 1);
        for (int c = 2; c <= n; ++c)
            steps += " d" + std::to_string(r * n + c);
        steps += " r" + std::to_string(r * n + n);
    }
    BoardState state;
    state.NewLevel(n, rows);
    Play(state, steps);
    EXPECT_TRUE(state.Solved());
    EXPECT_EQ(state.Moves(), n);
    EXPECT_EQ(state.Path(n - 1).boxes.back(), n * n);

    // Column 6 from the last row's path up into the one above: both are cut.
    EXPECT_EQ(Play(state, "p138 d126"), "s c");
    EXPECT_FALSE(state.Solved());
    EXPECT_EQ(state.Path(n - 1).kind, PathView::Kind::Unfinished);
    EXPECT_EQ(state.Path(n - 2).kind, PathView::Kind::Unfinished);
    EXPECT_EQ(state.Path(n - 2).boxes.back(), 125);
}

// ---- shapes

// Each step's shapes, in the order they were made: the pending segment has no colour and no
// end until the next step lays it, joint dots round the turns and cap the end.
TEST(BoardStateShapes, MadeInOrderAndGoneAtTheFrameEnd) {
    using K = ShapeKind;
    BoardState state = Level(kLevel1);
    Play(state, "p1");
    EXPECT_EQ(state.Shapes(), (std::vector<Shape>{{1, K::Segment, -1, 0, 0, false},
                                                  {2, K::Cursor, kRed, 1, 0, false}}));
    Play(state, "d6 d7");
    EXPECT_EQ(state.Shapes(), (std::vector<Shape>{{1, K::Segment, kRed, 1, 6, false},
                                                  {2, K::Cursor, kRed, 7, 0, false},
                                                  {3, K::Segment, kRed, 6, 7, false},
                                                  {4, K::Segment, -1, 0, 0, false},
                                                  {5, K::Joint, kRed, 6, 0, false}}));
    EXPECT_EQ(state.Joints()[6], 5);

    // Released on the head: the cursor and the pending segment go with the frame, the cap stays.
    state.Release(7, true);
    EXPECT_EQ(state.Shapes(), (std::vector<Shape>{{1, K::Segment, kRed, 1, 6, false},
                                                  {2, K::Cursor, kRed, 7, 0, true},
                                                  {3, K::Segment, kRed, 6, 7, false},
                                                  {4, K::Segment, -1, 0, 0, true},
                                                  {5, K::Joint, kRed, 6, 0, false},
                                                  {6, K::Joint, kRed, 7, 0, false}}));
    // The pending segment keeps its slot in the saved path.
    ASSERT_TRUE(state.Unfinished(kRed));
    EXPECT_EQ(state.Unfinished(kRed)->segments[2], 4);
    state.EndFrame();
    EXPECT_EQ(state.Shapes(), (std::vector<Shape>{{1, K::Segment, kRed, 1, 6, false},
                                                  {3, K::Segment, kRed, 6, 7, false},
                                                  {5, K::Joint, kRed, 6, 0, false},
                                                  {6, K::Joint, kRed, 7, 0, false}}));
    EXPECT_FALSE(state.Present(4));
    EXPECT_EQ(state.Joints()[7], 6);

    // A fresh start on the dot takes everything of red away, and new ids go on counting.
    Play(state, "p17");
    EXPECT_EQ(state.Shapes(), (std::vector<Shape>{{7, K::Segment, -1, 0, 0, false},
                                                  {8, K::Cursor, kRed, 17, 0, false}}));
    EXPECT_EQ(state.Joints()[6], 0);
    EXPECT_EQ(state.Joints()[7], 0);
}

// A path completed by a release keeps the stroke's pending segment as its last: a one-box
// stroke's record would otherwise have no first segment once the frame ended.
TEST(BoardStateShapes, ACompletingReleaseKeepsThePendingSegment) {
    BoardState state = Level(kSideBySide, "p1");
    const board::ShapeId pending = state.Pending();
    Play(state, "r2");
    ASSERT_TRUE(state.Completed(0));
    EXPECT_EQ(state.Completed(0)->segments[0], pending);
    ASSERT_TRUE(state.Present(pending));
    EXPECT_FALSE(state.Find(pending)->dying);
}

TEST(BoardStateShapes, EveryLevelStartsWithNone) {
    BoardState state = Level(kLevel1, "p1 d6 d7 r7 p2 d3");
    ASSERT_FALSE(state.Shapes().empty());
    state.NewLevel(5, kRowEnds);
    EXPECT_TRUE(state.Shapes().empty());
    for (board::ShapeId joint : state.Joints())
        EXPECT_EQ(joint, 0);
    EXPECT_EQ(state.Pending(), 0);
    EXPECT_EQ(state.Cursor(), 0);
}

// ---- what a player can tell apart

TEST(BoardStateLooks, TellsApartOnlyWhatAPlayerSees) {
    struct Pair {
        const char* name;
        const char* a;
        const char* b;
        bool alike;
    };
    const Pair pairs[] = {
        {"the same steps", "p1 d6 r6", "p1 d6 r6", true},
        {"a back-up that came to the same path", "p1 d6 r6", "p1 d6 d7 d6 r6", true},
        {"steps that changed nothing", "p1 d6 r6", "p13 d-1 r13 p1 d6 d8 r6", true},
        {"released on the head or next to it", "p1 d6 r6", "p1 d6 r7", true},
        {"another path", "p1 d6 r6", "p1 d6 d7 r7", false},
        {"more moves", "p1 d6 r6", "p1 r1 p1 d6 r6", false},
        {"a stroke still held", "p1 d6 r6", "p1 d6", false},
        {"completed by a release or by entering the dot", "p1 d6 d7 d12 r17",
         "p1 d6 d7 d12 d17 r17", false},
        {"the same boxes completed or not", "p1 d6 d7 d12 r17", "p1 d6 d7 d12 r12", false},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        BoardState a = Level(kLevel1, p.a), b = Level(kLevel1, p.b);
        EXPECT_EQ(a.LooksLike(b), p.alike);
        EXPECT_EQ(b.LooksLike(a), p.alike);
    }
}

// ---- storage kept between strokes

// Assign and the spare lists behind it change no value: whatever records and strokes the target
// held, it becomes the source, and both play on alike.
TEST(BoardStateAssign, BecomesTheSourceWhateverTheTargetHeld) {
    struct Board {
        const char* name;
        Pairs pairs;
        const char* steps;
    };
    const Pairs kThreePairs = {{1, 6}, {11, 15}, {16, 21}};
    const Board boards[] = {
        {"fresh", kLevel1, ""},
        {"a stroke held", kLevel1, "p1 d6 d7"},
        {"joined and unfinished", kLevel1, "p1 d6 d7 d12 d17 r17 p2 d3 r3"},
        {"a cut path", kLevel1, "p2 d3 d4 d5 d10 r10 p9 d4"},
        {"backed up, then cut again", kLevel1, "p9 d14 d15 d20 r20 p10 d15 d14 d13 d14"},
        {"fewer colours", kThreePairs, "p1 d6 r6 p11 d12 d13"},
    };
    const char* const after = "p1 d2 d3 d4 d9 d14 r14 p8 d7 d6 r6";
    for (const Board& target : boards) {
        for (const Board& source : boards) {
            SCOPED_TRACE(std::string(target.name) + " <- " + source.name);
            BoardState assigned = Level(target.pairs, target.steps);
            const BoardState wanted = Level(source.pairs, source.steps);
            assigned.Assign(wanted);
            EXPECT_EQ(assigned, wanted);
            BoardState copy = wanted;
            EXPECT_EQ(Play(assigned, after), Play(copy, after));
            EXPECT_EQ(assigned, copy);
        }
    }
}

}  // namespace
