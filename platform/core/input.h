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

// The keys that move and press rather than type: arrows move the board's cursor, Space and
// Enter pick up or put down (or press the focused button), Tab and Shift+Tab move the focus.
enum class NamedKey : unsigned char { Left, Right, Up, Down, Space, Enter, Tab, ShiftTab };

// The primary pointer and the back key as seen during one frame. The host fills it before the
// frame runs.
struct InputState {
    bool pressedThisFrame = false;
    bool held = false;  // includes the frame of the press
    bool releasedThisFrame = false;
    Vec2 position;       // screen pixels
    bool touch = false;  // the pointer last pressed is a finger, not a mouse
    bool backKey = false;
    std::vector<KeyPress> keys;       // letter keys pressed this frame, on hosts with a keyboard
    std::vector<NamedKey> namedKeys;  // in the order pressed; the runtime takes the focus keys
    bool multiTouchEnabled = true;
};

}  // namespace platform
