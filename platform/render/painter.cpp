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

// An opaque square-cornered rectangle that covers every pixel of `area` whole: nothing under it
// there can show.
bool Hides(const DrawCommand& command, const PixelRect& area, int height) {
    if (command.kind != DrawKind::Rectangle || command.cornerRadius > 0 ||
        ToRgba8(command.color).a != 255)
        return false;
    Box box = ToBox(command.rect, height);
    return box.left <= static_cast<float>(area.left) && box.top <= static_cast<float>(area.top) &&
           box.right >= static_cast<float>(area.right) &&
           box.bottom >= static_cast<float>(area.bottom);
}

}  // namespace

Painter::Painter(FontFiles fonts) : text_(std::move(fonts)) {}

void Painter::Paint(const std::vector<DrawCommand>& commands, PixelBuffer& target) {
    whole_.assign(1, target.Whole());
    Paint(commands, target, whole_);
}

void Painter::Paint(const std::vector<DrawCommand>& commands, PixelBuffer& target,
                    const std::vector<PixelRect>& damage) {
    Screen screen{target.width, target.height};
    bounds_.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i)
        bounds_[i] = PaintedBounds(commands[i], screen);
    for (const PixelRect& area : damage) {
        target.clip = Intersection(area, target.Whole());
        if (target.clip.Empty()) continue;
        // Painting starts at the last command that hides the whole area (a page over the
        // board): what lies under it would be painted over at once.
        std::size_t first = commands.size();
        while (first > 0 && !Hides(commands[first - 1], target.clip, target.height))
            --first;
        if (first == 0) {
            Box whole{0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
            PaintBackdrop(target, whole, kClearColor);
        } else {
            --first;
        }
        for (std::size_t i = first; i < commands.size(); ++i)
            if (bounds_[i].Intersects(target.clip)) PaintCommand(commands[i], target);
    }
    target.clip = target.Whole();
}

void Painter::PaintCommand(const DrawCommand& command, PixelBuffer& target) {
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
            text_.Paint(target, command.text, command.fontPixels, command.bold, command.align, box,
                        color, command.shadow);
            break;
        case DrawKind::Sprite:
            sprites_.Paint(target, command.text, box, command.cornerRadius, color);
            break;
    }
}

}  // namespace platform::render
