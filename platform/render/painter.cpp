#include "platform/render/painter.h"

#include <algorithm>
#include <cstring>

namespace platform::render {

namespace {

// Screen rectangles are y-up; buffer boxes run from the top down.
Box ToBox(const Rect& rect, int height) {
    float left = std::min(rect.x, rect.x + rect.width);
    float right = std::max(rect.x, rect.x + rect.width);
    float low = std::min(rect.y, rect.y + rect.height);
    float high = std::max(rect.y, rect.y + rect.height);
    auto h = static_cast<float>(height);
    return {left, h - high, right, h - low};
}

void Clear(PixelBuffer& target, Rgba8 color) {
    std::uint8_t pixel[4] = {color.r, color.g, color.b, 255};
    std::uint8_t* p = target.rgba.data();
    std::size_t count = target.rgba.size() / 4;
    if (count == 0) return;
    std::memcpy(p, pixel, 4);
    // Doubling copies fill the buffer in a few large moves.
    std::size_t done = 1;
    while (done < count) {
        std::size_t n = std::min(done, count - done);
        std::memcpy(p + done * 4, p, n * 4);
        done += n;
    }
}

}  // namespace

Painter::Painter(FontFiles fonts) : text_(std::move(fonts)) {}

void Painter::Paint(const std::vector<DrawCommand>& commands, PixelBuffer& target) {
    Clear(target, ToRgba8(kClearColor));
    for (const DrawCommand& command : commands) {
        Box box = ToBox(command.rect, target.height);
        Rgba8 color = ToRgba8(command.color);
        switch (command.kind) {
            case DrawKind::Rectangle:
                FillRect(target, box, command.cornerRadius, color);
                break;
            case DrawKind::Disc:
                FillEllipse(target, box, color);
                break;
            case DrawKind::Text:
                text_.Paint(target, command.text, command.fontPixels, command.bold, command.align,
                            box, color);
                break;
            case DrawKind::Sprite:
                PaintSprite(target, command.text, box, command.cornerRadius, color);
                break;
        }
    }
}

}  // namespace platform::render
