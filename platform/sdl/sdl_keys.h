#pragma once

#include <optional>

#include "platform/core/input.h"

struct SDL_KeyboardEvent;

namespace platform::sdl {

// The named key a key press is: the arrows, Space, Enter (either one), Tab, and Tab with Shift.
// Nothing for any other key.
std::optional<NamedKey> NamedKeyOf(const SDL_KeyboardEvent& key);

}  // namespace platform::sdl
