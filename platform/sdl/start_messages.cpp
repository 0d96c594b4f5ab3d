#include "platform/sdl/start_messages.h"

#include <dlfcn.h>

namespace platform::sdl {

namespace {

bool Set(const char* value) {
    return value && *value;
}

// ALSA's error handler type; its header is not needed for this one call.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void Silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::string NoWindowMessage(const char* display, const char* waylandDisplay,
                            const std::string& sdlError) {
    std::string reason = sdlError.empty() ? "" : " (" + sdlError + ")";
    if (!Set(display) && !Set(waylandDisplay))
        return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)" + reason;
    std::string named;
    if (Set(display)) named = "the X display '" + std::string(display) + "' (DISPLAY)";
    if (Set(waylandDisplay))
        named += (named.empty() ? "" : " nor ") + std::string("the Wayland display '") +
                 waylandDisplay + "' (WAYLAND_DISPLAY)";
    return "cannot connect to " + named + ": is a display server running there?" + reason;
}

void QuietSoundLibrary() {
    // SDL loads the library by this name itself; loading it first only lends the handler to the
    // same copy. Without the library there is nothing to quiet.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(Silent);
}

}  // namespace platform::sdl
