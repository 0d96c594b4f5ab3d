#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>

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

// The pixels an opaque square-cornered rectangle covers whole, where nothing under it can show;
// empty for any other command.
PixelRect HiddenArea(const DrawCommand& command, Box box, Rgba8 color) {
    if (command.kind != DrawKind::Rectangle || command.cornerRadius > 0 || color.a != 255)
        return {};
    // Clamped first: a rectangle far off screen still converts to pixels safely.
    auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    return {pixel(std::ceil(box.left)), pixel(std::ceil(box.top)), pixel(std::floor(box.right)),
            pixel(std::floor(box.bottom))};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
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
    // Worked out once a frame, not once a band.
    prepared_.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Prepared& p = prepared_[i];
        p.bounds = PaintedBounds(commands[i], screen);
        p.box = ToBox(commands[i].rect, target.height);
        p.color = ToRgba8(commands[i].color);
        p.hides = HiddenArea(commands[i], p.box, p.color);
    }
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
    while (first > 0 && !Contains(prepared_[first - 1].hides, target.clip))
        --first;
    if (first == 0) {
        Box whole{0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
        PaintBackdrop(target, whole, kClearColor);
    } else {
        --first;
    }
    for (std::size_t i = first; i < commands.size(); ++i)
        if (prepared_[i].bounds.Intersects(target.clip))
            PaintCommand(commands[i], prepared_[i], target);
}

void Painter::PaintCommand(const DrawCommand& command, const Prepared& prepared,
                           PixelBuffer& target) {
    const Box& box = prepared.box;
    Rgba8 color = prepared.color;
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
