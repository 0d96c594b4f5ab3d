#pragma once

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board_paths.h"
#include "scene/game.h"

// Compares what the board shows with its state: every object below "Board Object" that is no
// grid line or level dot is one of the state's shapes, in the order they were made, of the
// shape's kind, colour and place.
namespace state_match {

using platform::GameObject;

inline bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-4f;
}

// Shapes are placed in the world where their box is, and follow a board that slides; their
// places are compared only for shapes placed while the board was at rest, which it is then.
class Matcher {
public:
    // The first difference, or empty when the two agree.
    std::string Difference(game::Game& game) {
        BoardInspector view(game.board);
        const board::BoardState& state = view.State();
        std::set<std::uint32_t> level;
        const platform::Scene& scene = game.Runtime().GetScene();
        for (const auto* list : {&view.GridLines(), &view.Dots()})
            for (const GameObject& o : *list)
                if (o) scene.Visit(o, [&](GameObject d) { level.insert(d.Id()); });
        std::vector<GameObject> shown;
        GameObject root = game.objects.BoardObject;
        for (int i = 0; i < root.ChildCount(); ++i) {
            GameObject child = root.Child(i);
            if (child && !level.count(child.Id())) shown.push_back(child);
        }
        std::vector<board::Shape> shapes;
        for (const board::Shape& shape : state.Shapes())
            if (!shape.dying) shapes.push_back(shape);
        if (shown.size() != shapes.size())
            return std::to_string(shown.size()) + " shapes on the board, " +
                   std::to_string(shapes.size()) + " in the state";
        const auto& palette = game.levels.GetColorMapping();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const board::Shape& s = shapes[i];
            const GameObject& o = shown[i];
            std::string where = "shape " + std::to_string(i) + " (id " + std::to_string(s.id) + ")";
            bool sphere = o.GetPrimitive().shape == platform::PrimitiveShape::Sphere;
            if (sphere != (s.kind != board::ShapeKind::Segment)) return where + ": kind";
            if (s.kind == board::ShapeKind::Segment && s.to == 0) {
                if (o.LocalScale().x != 0 || o.LocalScale().y != 0) return where + ": not pending";
                continue;
            }
            if (!(o.GetPrimitive().color == palette[static_cast<std::size_t>(s.colour)]))
                return where + ": colour";
            platform::Vec2 a = game.board.GetPosition(s.from);
            platform::Vec2 at = a;
            if (s.kind == board::ShapeKind::Segment) {
                platform::Vec2 b = game.board.GetPosition(s.to);
                at = {(a.x + b.x) / 2, (a.y + b.y) / 2};
            }
            const bool atRest = root.Position().x == 0 && root.Position().y == 0;
            auto [seen, fresh] = placed_.try_emplace(s.id, Placed{s.from, s.to, atRest});
            if (!fresh && (seen->second.from != s.from || seen->second.to != s.to))
                seen->second = Placed{s.from, s.to, atRest};
            if (!atRest || !seen->second.atRest) continue;
            platform::Vec3 placed = o.Position();
            if (!Near(placed.x, at.x) || !Near(placed.y, at.y))
                return where + ": place " + std::to_string(s.from) + "-" + std::to_string(s.to) +
                       " at " + std::to_string(placed.x) + "," + std::to_string(placed.y) +
                       ", not " + std::to_string(at.x) + "," + std::to_string(at.y) + " board at " +
                       std::to_string(root.Position().x) + " level " +
                       std::to_string(root.GetAnimator().GetInteger("Level")) + " shown " +
                       std::to_string(root.ActiveInHierarchy());
        }
        return {};
    }

private:
    struct Placed {
        int from, to;
        bool atRest;
    };
    std::map<board::ShapeId, Placed> placed_;
};

}  // namespace state_match
