/*
 * Turns a draw list into a flat packet of floats plus one shared text buffer, after leaving out
 * what an opaque whole-screen rectangle hides. DropHidden trims a list in place and CopyShown
 * writes the trimmed list elsewhere; either way the result starts with a command that covers the
 * screen. Fill then packs a list with the painted bounds of each command, and ListPainted uses
 * those bounds to pick the commands that each damaged rectangle needs, so it must follow the Fill
 * it reports on.
 */
#include "platform/draw/draw_packet.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

// Rounded corners or any translucency would let earlier commands show through, so both rule a
// command out. The min and max accept rectangles with negative width or height.
bool CoversScreen(const DrawCommand& command, Screen screen) {
    const Rect& r = command.rect;
    return command.kind == DrawKind::Rectangle && command.color.a >= 1.0f &&
           command.cornerRadius <= 0 && std::min(r.x, r.x + r.width) <= 0 &&
           std::min(r.y, r.y + r.height) <= 0 &&
           std::max(r.x, r.x + r.width) >= static_cast<float>(screen.width) &&
           std::max(r.y, r.y + r.height) >= static_cast<float>(screen.height);
}

// Where the shown part of the list starts: at the last command covering the screen whole, or
// nowhere (`commands.size()`) when none does.
std::size_t LastCover(const std::vector<DrawCommand>& commands, Screen screen) {
    for (std::size_t i = commands.size(); i-- > 0;)
        if (CoversScreen(commands[i], screen)) return i;
    return commands.size();
}

DrawCommand Background(Screen screen) {
    DrawCommand background;
    background.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    background.color = kClearColor;
    background.backdrop = true;
    return background;
}

}  // namespace

// The covering command itself stays as the first one. An empty list has no cover, so it ends up
// holding just the background.
void DropHidden(std::vector<DrawCommand>& commands, Screen screen) {
    const std::size_t cover = LastCover(commands, screen);
    if (cover < commands.size())
        commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(cover));
    else
        commands.insert(commands.begin(), Background(screen));
}

void CopyShown(const std::vector<DrawCommand>& commands, Screen screen,
               std::vector<DrawCommand>& out) {
    const std::size_t cover = LastCover(commands, screen);
    if (cover < commands.size()) {
        out.assign(commands.begin() + static_cast<std::ptrdiff_t>(cover), commands.end());
        return;
    }
    // Resizing and assigning over the old elements lets their strings reuse storage; `out` must
    // not be `commands` itself.
    out.resize(commands.size() + 1);
    out[0] = Background(screen);
    std::copy(commands.begin(), commands.end(), out.begin() + 1);
}

void DrawPacket::Fill(const std::vector<DrawCommand>& commands, Screen screen) {
    records.clear();
    text.clear();
    bounds.clear();
    records.reserve(commands.size() * kStride);
    const float height = static_cast<float>(screen.height);
    for (const DrawCommand& command : commands) {
        // Negative sizes are turned positive first, as the flip below needs the true top edge: at
        // height 100, y 10 and height 20 give a top row of 70.
        Rect r = command.rect;
        if (r.width < 0) r.x += r.width, r.width = -r.width;
        if (r.height < 0) r.y += r.height, r.height = -r.height;
        const int flags = (command.bold ? kBold : 0) | (command.shadow ? kShadow : 0) |
                          (command.backdrop ? kBackdrop : 0) |
                          (static_cast<int>(command.align) * kAlignUnit);
        // Taken before the append, so start and length cut this command's bytes out of the shared
        // text. Floats hold such whole numbers exactly up to 16,777,216.
        const float start = static_cast<float>(text.size());
        text += command.text;
        const float values[kStride] = {static_cast<float>(command.kind),
                                       r.x,
                                       height - (r.y + r.height),
                                       r.width,
                                       r.height,
                                       command.color.r,
                                       command.color.g,
                                       command.color.b,
                                       command.color.a,
                                       command.cornerRadius,
                                       command.fontPixels,
                                       static_cast<float>(flags),
                                       start,
                                       static_cast<float>(command.text.size())};
        records.insert(records.end(), values, values + kStride);
        // One entry per record, in the same order: ListPainted's indices rely on it.
        bounds.push_back(PaintedBounds(command, screen));
    }
}

void DrawPacket::ListPainted(const std::vector<PixelRect>& rects, std::vector<int>& lists) const {
    lists.clear();
    for (const PixelRect& rect : rects) {
        // Each rectangle gets a count followed by that many command indices, ascending to keep
        // paint order. If commands 0 and 2 touch the first rectangle and none the second, the
        // result is 2, 0, 2, 0. The count's place is kept as an index because push_back may move
        // the storage.
        const std::size_t size = lists.size();
        lists.push_back(0);
        for (std::size_t i = 0; i < bounds.size(); ++i)
            if (bounds[i].Intersects(rect)) lists.push_back(static_cast<int>(i));
        lists[size] = static_cast<int>(lists.size() - size - 1);
    }
}

}  // namespace platform::render
