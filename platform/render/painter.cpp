#include "platform/render/painter.h"

#include <algorithm>

namespace platform::render {

namespace {

constexpr float kBackdropLight = 0.05f;
// About a hundred kilobytes of a phone-sized frame: a band fits in the processor's cache.
constexpr int kBandRows = 24;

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
        PixelRect clipped = Intersection(area, target.Whole());
        // In bands a few rows high: the layers painted one over another stay in the cache
        // while they are, and each band starts at the last command that hides it whole (a
        // page over the board, a panel over the background).
        for (int top = clipped.top; top < clipped.bottom; top += kBandRows) {
            target.clip = {clipped.left, top, clipped.right,
                           std::min(top + kBandRows, clipped.bottom)};
            PaintArea(commands, target);
        }
    }
    target.clip = target.Whole();
}

void Painter::PaintArea(const std::vector<DrawCommand>& commands, PixelBuffer& target) {
    if (target.clip.Empty()) return;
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
