#pragma once

#include <array>
#include <optional>
#include <vector>

// The board's rules as a value: every colour's completed or unfinished path, the stroke being
// drawn and the move count, changed by pure operations on box numbers. It owns no scene object:
// it lists the shapes a board shows for its paths (segments, joint dots, the cursor dot) by id,
// and the board controller keeps one scene object per shape.
namespace board {

// 0 names no shape.
using ShapeId = int;

enum class ShapeKind : unsigned char { Segment, Joint, Cursor };

// A segment runs from the centre of box `from` to that of box `to`; the pending segment at the
// stroke's head has `to` 0 and no colour (-1) until the next step lays it. Joint dots (corners
// and end caps) and the cursor dot sit on `from`. A shape removed during a frame still counts
// as present, `dying`, until the frame ends: a back-up extends the stroke through the slot it
// just cut, and a release's pending segment keeps its slot in the saved path.
struct Shape {
    ShapeId id = 0;
    ShapeKind kind = ShapeKind::Segment;
    int colour = -1;
    int from = 0;
    int to = 0;
    bool dying = false;

    bool operator==(const Shape&) const = default;
};

// What one pointer step did.
struct Outcome {
    bool started = false;   // a stroke began: one more move
    bool backedUp = false;  // the stroke backed onto itself or its colour's unfinished path
    bool cut = false;       // the stroke cut another colour's path
    bool joined = false;    // a colour was completed
    bool solved = false;    // ... and with it every colour
};

// What a level asks of a solve beyond joining every colour.
struct Rules {
    // Every cell lies on a path: joining the colours with cells left empty does not solve it.
    bool fillBoard = false;
    bool operator==(const Rules&) const = default;
};

// A path as a player sees it: its boxes in order, a box equal to the one before it once.
struct PathView {
    enum class Kind : unsigned char { None, Unfinished, Completed };
    Kind kind = Kind::None;
    std::vector<int> boxes;
    bool operator==(const PathView&) const = default;
};

class BoardState {
public:
    using Pair = std::array<int, 2>;

    // Box slots of a path: a box number, 0 (never filled, or cleared by a stroke started inside
    // the path) or -1 (cleared by backing onto the path). Slot k of `segments` is the segment
    // leaving the box in slot k.
    struct Record {
        std::vector<int> boxes;
        std::vector<ShapeId> segments;
        bool operator==(const Record&) const = default;
    };

    // What a stroke leaves behind for the next level: its head, colour, start box and slot
    // counts (see NewLevel).
    struct Carried {
        int head = 0, headCentreBox = 0, startBox = 0, colour = 0;
        int strokeBoxCount = 0, strokeSegmentCount = 0;
        bool strokeJoined = false;
        bool operator==(const Carried&) const = default;
    };
    Carried Carry() const;
    void SetCarry(const Carried& carried);

    // A level of n x n boxes with a pair of dots per colour number. The stroke's head, its
    // colour, its start box and its slot counts carry over from the level before: a drag that
    // follows a level change is still tested against the old head.
    void NewLevel(int n, std::vector<Pair> pairs, Rules rules = {});

    // Pointer steps on box `box` (-1 for none); `inBand` says whether the pointer is within the
    // board's rows. A press outside them ends the frame's steps.
    Outcome Press(int box, bool inBand);
    Outcome Drag(int box);
    Outcome Release(int box, bool inBand);
    // The frame ends: shapes removed during it are gone.
    void EndFrame();

    // Whether a step would change nothing, so that it need not be kept for undo.
    bool DragIsNoOp(int box) const { return strokeJoined_ || box == -1 || box == head_; }
    bool HasStrokeToRelease() const;
    // A stroke is being drawn: it has a first box and has not reached its other dot.
    bool StrokeInProgress() const { return HasStrokeToRelease(); }

    // Every colour has a completed path, and the level's rules hold.
    bool Solved() const;
    // Every colour has a completed path, whatever the rules ask beyond that.
    bool AllJoined() const;
    // Every cell lies on a completed path or is a joined colour's dot.
    bool Filled() const;
    const Rules& LevelRules() const { return rules_; }
    int Moves() const { return moves_; }
    int Size() const { return n_; }
    int ColourCount() const { return static_cast<int>(completed_.size()); }
    const std::vector<Pair>& Pairs() const { return pairs_; }
    // The colour whose dot is on `box`, or -1.
    int DotColour(int box) const;
    int StrokeColour() const { return colour_; }
    int Head() const { return head_; }

    PathView Path(int colour) const;
    // The stroke's boxes, a box equal to the one before it once; empty when none is drawn.
    std::vector<int> StrokeBoxes() const;
    // Same paths, stroke and move count: what a player can tell apart.
    bool LooksLike(const BoardState& other) const;

    // The shapes that are present, in the order they were made.
    const std::vector<Shape>& Shapes() const { return shapes_; }
    ShapeId Cursor() const { return cursor_; }
    ShapeId Pending() const { return pending_; }
    bool Present(ShapeId id) const { return Find(id) != nullptr; }
    const Shape* Find(ShapeId id) const;

    // The slot lists themselves: for what reads every box each frame without a copy, and for
    // tests and checks.
    const std::optional<Record>& Completed(int colour) const { return completed_[colour]; }
    const std::optional<Record>& Unfinished(int colour) const { return unfinished_[colour]; }
    const std::optional<std::vector<int>>& StrokeSlots() const { return strokeBoxes_; }
    const std::optional<std::vector<ShapeId>>& StrokeSegments() const { return strokeSegments_; }
    int StrokeBoxCount() const { return strokeBoxCount_; }
    int StrokeSegmentCount() const { return strokeSegmentCount_; }
    int StartBox() const { return startBox_; }
    bool StrokeJoined() const { return strokeJoined_; }
    const std::vector<ShapeId>& Joints() const { return joints_; }

    bool operator==(const BoardState&) const = default;
    // Becomes a copy of `other` in the storage this state holds: what an assignment does, but
    // a record or stroke list this state lacks is taken from its spares, and one the copy has
    // no use for is kept there.
    void Assign(const BoardState& other);

private:
    // Stroke starts.
    bool StartStroke(int box, Outcome& outcome);
    bool CanStartOn(int box);
    bool StartOnDot(int box);
    bool IsOtherColourDot(int box) const;
    bool IsEndOfColour(int box) const;
    bool SameRowOrColumn(int a, int b) const;
    bool OffTheHead(int box) const;

    // The store and its crossings.
    void SaveCompleted(int box);
    void SaveUnfinished();
    enum class Crossing : unsigned char { None, BackUp, Cut };
    Crossing CheckCrossing(int box);
    bool BackOntoStroke(int box);
    bool CanStrokeStartOn(int box) const;
    bool BackOntoOwnUnfinished(int box);
    bool CrossOtherPath(int box, bool completed);
    void ClearColour(int colour);
    std::optional<Record>* UnfinishedOf(int colour);
    const std::optional<Record>* UnfinishedOf(int colour) const;
    void RemoveRecord(std::optional<Record>& record);
    void RemoveStroke();

    // Shapes.
    ShapeId Make(ShapeKind kind, int colour, int from);
    Shape* FindMutable(ShapeId id);
    void Remove(ShapeId id);
    bool IsCell(int box) const { return box >= 1 && box < static_cast<int>(joints_.size()); }
    void RemoveJoint(int box);
    void PutJoint(int box, int colour);
    void RoundTurn(int current, int previous, int beforePrevious);

    Record EmptyRecord();
    void EmptyStroke();
    // Slot lists given up by a finished stroke or a removed record, taken again by the next:
    // a stroke drawn or cut allocates nothing once a few were.
    std::vector<int> SpareSlots(std::size_t count);
    void Release(std::optional<std::vector<int>>& slots);
    void Release(std::optional<Record>& record);
    void MatchStorage(std::vector<std::optional<Record>>& mine,
                      const std::vector<std::optional<Record>>& theirs);
    void MatchStorage(std::optional<std::vector<int>>& mine,
                      const std::optional<std::vector<int>>& theirs);
    int StoreSlotCount() const { return 2 * n_ * n_; }
    int StrokeSlotCount() const { return n_ * n_ + 1; }

    int n_ = 0;
    std::vector<Pair> pairs_;
    Rules rules_;
    std::vector<std::optional<Record>> completed_, unfinished_;  // by colour

    // The stroke: its box slots and segment slots with their used counts.
    std::optional<std::vector<int>> strokeBoxes_;
    std::optional<std::vector<ShapeId>> strokeSegments_;
    int strokeBoxCount_ = 0;
    int strokeSegmentCount_ = 0;
    int startBox_ = 0;
    int colour_ = 0;
    int head_ = 0;
    int headCentreBox_ = 0;  // where the next segment starts: the head's box when it was reached
    bool strokeJoined_ = false;
    ShapeId pending_ = 0;
    ShapeId cursor_ = 0;

    std::vector<ShapeId> joints_;  // by box
    int moves_ = 0;
    std::vector<Shape> shapes_;  // present shapes, by id
    ShapeId nextId_ = 1;

    // Storage only: a copy starts with none and every two states' spares compare equal, so
    // the state's value is what it was without them.
    struct Spares {
        std::vector<std::vector<int>> lists;
        Spares() = default;
        Spares(const Spares&) {}
        Spares(Spares&&) = default;
        Spares& operator=(const Spares&) { return *this; }
        Spares& operator=(Spares&&) = default;
        bool operator==(const Spares&) const { return true; }
    };
    Spares spares_;
};

}  // namespace board
