#pragma once

#include <string>
#include <string_view>

#include "platform/core/web_link.h"

namespace platform::sdl {

// Starts `opener` (found on the PATH unless it names a file) as its own program with `target`
// as its one argument, never through a shell, and reaps it in the background. False, with one
// line on standard error, when it cannot be started.
bool StartOpener(const std::string& target, const std::string& opener = "xdg-open");

// Opens a web link in the desktop's browser; anything else is refused with one line on
// standard error.
bool OpenWebLink(const std::string& url, const std::string& opener = "xdg-open");

}  // namespace platform::sdl
