#pragma once

#include "platform/core/math.h"

namespace platform {

// The primary pointer and the back key as seen during one frame. The host fills it before the
// frame runs.
struct InputState {
    bool pressedThisFrame = false;
    bool held = false;  // includes the frame of the press
    bool releasedThisFrame = false;
    Vec2 position;  // screen pixels
    bool backKey = false;
    bool multiTouchEnabled = true;
};

}  // namespace platform
