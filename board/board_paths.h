#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/BoardController.h"

// The board's paths as text, one line each: "path i completed B…" or "path i unfinished B…"
// for every colour index i with a path, then "stroke i B…" while a stroke is in progress. A box
// equal to the one before it is written once.
std::vector<std::string> PathLines(const board::BoardState& state);
inline std::vector<std::string> PathLines(const BoardController& board) {
    return PathLines(board.State());
}

// Read-only view of the board's layout and objects, for tests and tools.
struct BoardInspector {
    using GameObject = platform::GameObject;
    using Slots = std::optional<std::vector<int>>;
    using Objects = std::optional<std::vector<GameObject>>;

    explicit BoardInspector(const BoardController& board) : b(board) {}

    float StartPos() const { return b.StartPos; }
    float VerticalPosition() const { return b.VerticalPosition; }
    float DistanceVertical() const { return b.DistanceVertical; }
    float DistanceVariation() const { return b.DistanceVariation; }
    float DistanceHorizontal() const { return b.DistanceHorizontal; }
    float CircleRadius() const { return b.circleRadius_; }
    float DotRadius() const { return b.dotRadius_; }
    float DotSpace() const { return b.DotSpace; }
    float LineWidth() const { return b.lineWidth_; }

    const board::BoardState& State() const { return b.state_; }
    const std::vector<GameObject>& Dots() const { return b.dots_; }
    const std::vector<GameObject>& GridLines() const { return b.gridLines_; }
    int GridLineCount() const { return b.gridLineCount_; }

    // The scene object of a shape of the state; empty once the shape is gone.
    GameObject ObjectOf(board::ShapeId id) const { return b.ShapeObjectOf(id); }
    GameObject Cursor() const { return ObjectOf(State().Cursor()); }
    GameObject Pending() const { return ObjectOf(State().Pending()); }
    GameObject JointAt(int box) const {
        const auto& joints = State().Joints();
        return box >= 0 && box < static_cast<int>(joints.size())
                   ? ObjectOf(joints[static_cast<std::size_t>(box)])
                   : GameObject{};
    }
    int JointSlots() const { return static_cast<int>(State().Joints().size()); }

    // A colour's box slots and segment objects, completed or unfinished; none when the colour
    // has no such path.
    Slots CompletedSlots(int colour) const { return SlotsOf(State().Completed(colour)); }
    Slots UnfinishedSlots(int colour) const { return SlotsOf(State().Unfinished(colour)); }
    Objects CompletedSegments(int colour) const { return SegmentsOf(State().Completed(colour)); }
    Objects UnfinishedSegments(int colour) const { return SegmentsOf(State().Unfinished(colour)); }
    Slots StrokeSlots() const { return State().StrokeSlots(); }
    Objects StrokeSegments() const {
        if (!State().StrokeSegments()) return std::nullopt;
        return ObjectsOf(*State().StrokeSegments());
    }

private:
    static Slots SlotsOf(const std::optional<board::BoardState::Record>& record) {
        if (!record) return std::nullopt;
        return record->boxes;
    }
    Objects SegmentsOf(const std::optional<board::BoardState::Record>& record) const {
        if (!record) return std::nullopt;
        return ObjectsOf(record->segments);
    }
    std::vector<GameObject> ObjectsOf(const std::vector<board::ShapeId>& ids) const {
        std::vector<GameObject> objects;
        for (board::ShapeId id : ids)
            objects.push_back(ObjectOf(id));
        return objects;
    }

    const BoardController& b;
};
