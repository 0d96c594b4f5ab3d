/*
 * Turns a slash-separated name into a single scene object, and a board box number into a screen
 * point. The name lookup narrows a list of candidates one path part at a time, then lets
 * visibility settle what is left.
 */
#include "scene/object_lookup.h"

#include <vector>

namespace scene {

using platform::GameObject;

GameObject FindNamedObject(const ObjectController& registry, const platform::Scene& scene,
                           const std::string& name, std::string& error) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = name.find('/', start);
        // For the last part slash is npos, and the oversized count makes substr stop at the end of
        // the name.
        parts.push_back(name.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::vector<GameObject> matches;
    if (const GameObject* field = registry.Field(parts[0])) {
        // A registry field that is still empty gives no match; the scene is not searched for the
        // name instead.
        if (*field) matches.push_back(*field);
    } else {
        matches = scene.FindAll(parts[0]);
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // Children of that name are kept from every candidate, so duplicates survive until the
        // final choice.
        std::vector<GameObject> next;
        for (const GameObject& m : matches)
            for (int c = 0; c < m.ChildCount(); ++c)
                if (m.Child(c).Name() == parts[i]) next.push_back(m.Child(c));
        matches = std::move(next);
    }
    std::vector<GameObject> visible;
    for (const GameObject& m : matches)
        if (m.ActiveInHierarchy()) visible.push_back(m);
    if (visible.size() == 1) return visible[0];
    if (visible.empty() && matches.size() == 1) return matches[0];
    if (matches.empty()) {
        error = "unknown object '" + name + "'";
    } else {
        error = "ambiguous name '" + name +
                "': " + std::to_string(visible.empty() ? matches.size() : visible.size()) +
                (visible.empty() ? " hidden" : " visible") + " objects match";
    }
    return {};
}

std::optional<platform::Vec2> BoxCentreOnScreen(const BoardController& board,
                                                const platform::Runtime& runtime, int box) {
    // Boxes count from 1, so a 5 x 5 board accepts 1 to 25.
    if (box < 1 || box > board.TotalRow * board.TotalColomn) return std::nullopt;
    platform::Vec2 world = board.GetPosition(box);
    platform::Vec3 screen = runtime.MainCamera().WorldToScreenPoint({world.x, world.y, 0});
    return platform::Vec2{screen.x, screen.y};
}

}  // namespace scene
