#pragma once

#include "platform/core/math.h"

namespace menus {

// The board screen's help buttons, in the row of the < and > buttons (the menus place them for
// each mode).
inline constexpr const char* kUndoButton = "Undo";
inline constexpr const char* kRestartButton = "Restart";
inline constexpr const char* kHintButton = "Hint";

// Icon marks in their two looks: a button that takes clicks, and one that does not now. Both are
// opaque, as the marks overlap.
inline constexpr platform::Color kHelpIconColor{0.96f, 0.97f, 1.0f, 1.0f};
inline constexpr platform::Color kHelpIconDisabledColor{0.42f, 0.45f, 0.52f, 1.0f};

}  // namespace menus
