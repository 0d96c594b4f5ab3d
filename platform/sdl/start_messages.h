#pragma once

#include <string>

namespace platform::sdl {

// Why no window could be opened, from the display variables (null or empty when unset) and
// SDL's own reason (empty when SDL fell back to drawing nowhere): a display that is named but
// does not answer is told apart from no display at all.
std::string NoWindowMessage(const char* display, const char* waylandDisplay,
                            const std::string& sdlError);

// Keeps the sound library's configuration lines (eight of them on a machine without a sound
// card) off standard error: the game says in its own line that it plays silently.
void QuietSoundLibrary();

}  // namespace platform::sdl
