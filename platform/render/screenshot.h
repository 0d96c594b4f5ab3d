#pragma once

#include <memory>
#include <string>

#include "platform/render/painter.h"

namespace platform {
class Runtime;
}

namespace platform::render {

// Draws the runtime's current frame off screen at the runtime's screen size and writes it
// atomically as a PNG file. False with a one-line `error` (naming the file) when the fonts are
// missing or the file cannot be written.
bool WriteScreenshot(const Runtime& runtime, const std::string& path, std::string& error);

// The same with a painter the caller keeps (hosts that capture often keep one).
bool WriteScreenshot(Painter& painter, const Runtime& runtime, const std::string& path,
                     std::string& error);

}  // namespace platform::render
