#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform {

// A letter key pressed during the frame (lower case), and whether Ctrl was held with it.
struct KeyPress {
    char letter;
    bool ctrl;
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The primary pointer and the back key as seen during one frame. The host fills it before the
// frame runs.
struct InputState {
    bool pressedThisFrame = false;
    bool held = false;  // includes the frame of the press
    bool releasedThisFrame = false;
    Vec2 position;       // screen pixels
    bool touch = false;  // the pointer last pressed is a finger, not a mouse
    bool backKey = false;
    std::vector<KeyPress> keys;  // letter keys pressed this frame, on hosts with a keyboard
    bool multiTouchEnabled = true;
};

}  // namespace platform
