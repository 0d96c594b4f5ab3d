#pragma once

#include <vector>

#include "platform/draw/draw_list.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/text.h"

namespace platform::render {

// Rasterises draw lists into pixel buffers: the one renderer behind the window, screenshots
// and screen captures.
class Painter {
public:
    // Throws std::runtime_error when the fonts are missing or unreadable.
    explicit Painter(FontFiles fonts);

    // Clears the buffer to the background colour and paints the commands in order.
    void Paint(const std::vector<DrawCommand>& commands, PixelBuffer& target);

private:
    TextPainter text_;
};

// Paints the named sprite over a rounded panel of the image's colour; an unknown name gets the
// panel alone.
void PaintSprite(PixelBuffer& target, const std::string& sprite, Box box, float cornerRadius,
                 Rgba8 color);

}  // namespace platform::render
