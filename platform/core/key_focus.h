#pragma once

#include <vector>

#include "platform/core/scene.h"

namespace platform {

class Runtime;

// The buttons Tab moves between: every enabled button with a handler that a click at its centre
// would reach (so none under a prompt, none off screen), in reading order: rows from the top,
// each from the left.
std::vector<GameObject> FocusOrder(const Runtime& runtime);
bool Focusable(const Runtime& runtime, const GameObject& button);
// The button after `from` in that order (before it when `forward` is false), wrapping round;
// the first (or the last) when `from` is none of them. Empty when the screen has no button.
GameObject NextFocus(const Runtime& runtime, const GameObject& from, bool forward);

}  // namespace platform
