#include "platform/render/painter.h"

#include <algorithm>

namespace platform::render {

namespace {

constexpr float kBackdropLight = 0.05f;

// Screen rectangles are y-up; buffer boxes run from the top down.
Box ToBox(const Rect& rect, int height) {
    float left = std::min(rect.x, rect.x + rect.width);
    float right = std::max(rect.x, rect.x + rect.width);
    float low = std::min(rect.y, rect.y + rect.height);
    float high = std::max(rect.y, rect.y + rect.height);
    auto h = static_cast<float>(height);
    return {left, h - high, right, h - low};
}

// Dark screens read as lit from above: a little lighter at the top, the given colour below.
void PaintBackdrop(PixelBuffer& target, Box box, Color color) {
    Color top{color.r + kBackdropLight, color.g + kBackdropLight, color.b + kBackdropLight, 1};
    FillVerticalGradient(target, box, ToRgba8(top), ToRgba8(color));
}

}  // namespace

Painter::Painter(FontFiles fonts) : text_(std::move(fonts)) {}

void Painter::Paint(const std::vector<DrawCommand>& commands, PixelBuffer& target) {
    Box screen{0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
    PaintBackdrop(target, screen, kClearColor);
    for (const DrawCommand& command : commands) {
        Box box = ToBox(command.rect, target.height);
        Rgba8 color = ToRgba8(command.color);
        switch (command.kind) {
            case DrawKind::Rectangle:
                if (command.backdrop)
                    PaintBackdrop(target, box, command.color);
                else
                    FillRect(target, box, command.cornerRadius, color);
                break;
            case DrawKind::Disc:
                FillEllipse(target, box, color);
                break;
            case DrawKind::Text:
                text_.Paint(target, command.text, command.fontPixels, command.bold, command.align,
                            box, color, command.shadow);
                break;
            case DrawKind::Sprite:
                PaintSprite(target, command.text, box, command.cornerRadius, color);
                break;
        }
    }
}

}  // namespace platform::render
