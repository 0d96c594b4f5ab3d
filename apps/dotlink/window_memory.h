#pragma once

#include <optional>

#include "platform/core/preferences.h"
#include "platform/sdl/window_placement.h"

namespace dotlink {

// The window's place as the preferences remember it; nothing when no size is stored. The
// values are given as they are: the host refuses a place that no longer fits a display.
std::optional<platform::sdl::WindowRect> RememberedWindow(const platform::PreferenceStore& prefs);
void RememberWindow(platform::PreferenceStore& prefs, const platform::sdl::WindowRect& place);

}  // namespace dotlink
