// The scene objects of the shapes the board state lists: one object per shape, made in the
// order the shapes were, placed when a segment is laid or the cursor moves, and destroyed when
// the state removes the shape (the object then goes at the end of the frame, as the shape does).

#include <algorithm>
#include <cmath>

#include "board/BoardController.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/instance.h"

using board::Shape;
using board::ShapeKind;
using platform::Color;
using platform::GameObject;
using platform::Vec2;

Color BoardController::ColourOf(int colour) const {
    if (colour < 0) return {};
    const auto& palette = Colours();
    return palette[static_cast<std::size_t>(colour) % palette.size()];
}

const LevelController::Palette& BoardController::Colours() const {
    return Require(LevelController::_Instance).GetColorMapping();
}

GameObject BoardController::NewPendingSegment() {
    GameObject segment = GetRuntime().GetScene().CreatePrimitive(platform::PrimitiveShape::Cube);
    segment.SetParent(BoardParent());
    segment.SetLocalScale({0, 0, 0});
    return segment;
}

GameObject BoardController::MakeShapeObject(const Shape& shape) {
    if (shape.kind == ShapeKind::Segment) return NewPendingSegment();
    Vec2 at = GetPosition(shape.from);
    float radius = shape.kind == ShapeKind::Cursor ? dotRadius_ * 1.3f : lineWidth_;
    return DrawDot({at.x, at.y, 0}, ColourOf(shape.colour), radius, "");
}

// A segment is drawn once it is laid, from the centre of its first box to that of its second;
// the cursor dot follows the stroke's head.
void BoardController::PlaceShape(const Shape& shape, const GameObject& object) {
    if (shape.kind == ShapeKind::Cursor) {
        Vec2 at = GetPosition(shape.from);
        object.SetPosition({at.x, at.y, 0});
        return;
    }
    if (shape.kind != ShapeKind::Segment || shape.to == 0) return;
    Vec2 from = GetPosition(shape.from), to = GetPosition(shape.to);
    platform::Primitive& look = object.GetPrimitive();
    look.material = Material;
    look.color = ColourOf(shape.colour);
    if (from.x - to.x != 0) {
        object.SetPosition({from.x + (from.x - to.x) * -0.5f, from.y, 0});
        object.SetLocalScale({std::fabs(from.x - to.x), lineWidth_, 0});
    } else {
        object.SetPosition({from.x, from.y + (from.y - to.y) * -0.5f, 0});
        object.SetLocalScale({lineWidth_, std::fabs(from.y - to.y), 0});
    }
}

void BoardController::ShowShapes() {
    const std::vector<Shape>& shapes = state_.Shapes();
    // Built beside the old list and swapped in, both kept: no allocation in a frame that adds
    // no shape beyond what the lists held before.
    std::vector<ShapeObject>& kept = shapeScratch_;
    kept.clear();
    auto old = shapeObjects_.begin();
    for (const Shape& shape : shapes) {
        // Both lists are in id order; an object whose shape is gone was destroyed with it.
        while (old != shapeObjects_.end() && old->id < shape.id)
            platform::Destroy((old++)->object);
        if (old != shapeObjects_.end() && old->id == shape.id) {
            ShapeObject entry = *old++;
            if (shape.from != entry.drawn.from || shape.to != entry.drawn.to ||
                shape.colour != entry.drawn.colour)
                PlaceShape(shape, entry.object);
            if (shape.dying && !entry.drawn.dying) platform::Destroy(entry.object);
            entry.drawn = shape;
            kept.push_back(entry);
            continue;
        }
        GameObject object = MakeShapeObject(shape);
        if (shape.kind == ShapeKind::Segment) PlaceShape(shape, object);
        if (shape.dying) platform::Destroy(object);
        kept.push_back({shape.id, object, shape});
    }
    while (old != shapeObjects_.end())
        platform::Destroy((old++)->object);
    std::swap(shapeObjects_, kept);
}

GameObject BoardController::ShapeObjectOf(board::ShapeId id) const {
    auto at =
        std::lower_bound(shapeObjects_.begin(), shapeObjects_.end(), id,
                         [](const ShapeObject& s, board::ShapeId wanted) { return s.id < wanted; });
    return at != shapeObjects_.end() && at->id == id ? at->object : GameObject{};
}

void BoardController::DestroyShapeObjects() {
    for (const ShapeObject& entry : shapeObjects_)
        platform::Destroy(entry.object);
    shapeObjects_.clear();
}
