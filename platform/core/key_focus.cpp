#include "platform/core/key_focus.h"

#include <algorithm>

#include "platform/core/runtime.h"

namespace platform {

namespace {

struct Placed {
    GameObject button;
    Rect rect;
    Vec2 centre;
};

Rect Upright(Rect r) {
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    return r;
}

}  // namespace

bool Focusable(const Runtime& runtime, const GameObject& button) {
    if (!button || !button.HasButton() || !button.ActiveInHierarchy()) return false;
    const Button& b = *button.ReadButton();
    if (!b.enabled || !b.onClick) return false;
    const Rect r = Upright(runtime.ScreenRectOf(button));
    const Vec2 centre = r.Centre();
    const Screen& screen = runtime.GetScreen();
    // A button sliding in or out, or parked beside the screen, is not one a player can see.
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(screen.width) ||
        centre.y > static_cast<float>(screen.height))
        return false;
    return runtime.ButtonAt(centre) == button;
}

std::vector<GameObject> FocusOrder(const Runtime& runtime) {
    std::vector<Placed> placed;
    std::vector<GameObject> stack{runtime.GetScene().CanvasRoot()};
    while (!stack.empty()) {
        GameObject o = stack.back();
        stack.pop_back();
        if (!o.ActiveSelf()) continue;
        if (Focusable(runtime, o)) {
            const Rect r = Upright(runtime.ScreenRectOf(o));
            placed.push_back({o, r, r.Centre()});
        }
        for (int i = o.ChildCount() - 1; i >= 0; --i)
            stack.push_back(o.Child(i));
    }
    // Screen y runs upward: the top row has the largest centres. A button joins a row when its
    // centre lies within the height of the row's first button, so a row of buttons a few pixels
    // out of line still reads left to right.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.centre.y > b.centre.y; });
    std::vector<GameObject> order;
    for (std::size_t first = 0; first < placed.size();) {
        const Rect& anchor = placed[first].rect;
        std::size_t end = first + 1;
        while (end < placed.size() && placed[end].centre.y >= anchor.y)
            ++end;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(first),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        for (std::size_t i = first; i < end; ++i)
            order.push_back(placed[i].button);
        first = end;
    }
    return order;
}

GameObject NextFocus(const Runtime& runtime, const GameObject& from, bool forward) {
    const std::vector<GameObject> order = FocusOrder(runtime);
    if (order.empty()) return {};
    const auto at = std::find(order.begin(), order.end(), from);
    const std::size_t n = order.size();
    if (at == order.end()) return forward ? order.front() : order.back();
    const std::size_t i = static_cast<std::size_t>(at - order.begin());
    return order[forward ? (i + 1) % n : (i + n - 1) % n];
}

}  // namespace platform
