/*
 * Keeps the window's place as four separate integer preferences, written and read back under the
 * same keys.
 */
#include "apps/dotlink/window_memory.h"

#include "services/pref_keys.h"

namespace dotlink {

std::optional<platform::sdl::WindowRect> RememberedWindow(const platform::PreferenceStore& prefs) {
    const platform::sdl::WindowRect place{
        prefs.GetInt(prefkeys::kWindowX), prefs.GetInt(prefkeys::kWindowY),
        prefs.GetInt(prefkeys::kWindowW), prefs.GetInt(prefkeys::kWindowH)};
    // Only the size decides: x and y of 0 are a valid corner, and 0 by 600 is still returned.
    if (place.width == 0 && place.height == 0) return std::nullopt;
    return place;
}

void RememberWindow(platform::PreferenceStore& prefs, const platform::sdl::WindowRect& place) {
    prefs.SetInt(prefkeys::kWindowX, place.x);
    prefs.SetInt(prefkeys::kWindowY, place.y);
    prefs.SetInt(prefkeys::kWindowW, place.width);
    prefs.SetInt(prefkeys::kWindowH, place.height);
}

}  // namespace dotlink
