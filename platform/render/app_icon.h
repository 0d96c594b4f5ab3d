#pragma once

#include "platform/render/pixel_buffer.h"

namespace platform::render {

// The game's icon, a small solved board (two colours joined across every cell), in a square of
// `size` pixels: rounded for any use, or `maskable`, full bleed with the board inside the safe
// circle that launchers may cut out. The browser's icons, the desktop's icon files and the
// window's own icon are all this picture.
PixelBuffer DrawAppIcon(int size, bool maskable);

}  // namespace platform::render
