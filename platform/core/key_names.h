#pragma once

#include <string_view>

#include "platform/core/input.h"

namespace platform {

// Keys by the names the headless tool's scripts and the web page use: a letter (`z`),
// `ctrl+LETTER`, or one of `left`, `right`, `up`, `down`, `space`, `enter`, `tab`, `shift+tab`.
// Adds the key to this frame's input; false, and nothing added, for any other name.
bool AddNamedKey(std::string_view name, InputState& input);
bool IsKeyName(std::string_view name);

}  // namespace platform
