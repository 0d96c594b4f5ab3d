#include "platform/draw/draw_packet.h"

#include <cmath>

namespace platform::render {

void DrawPacket::Fill(const std::vector<DrawCommand>& commands, Screen screen) {
    records.clear();
    text.clear();
    records.reserve(commands.size() * kStride);
    const float height = static_cast<float>(screen.height);
    for (const DrawCommand& command : commands) {
        Rect r = command.rect;
        if (r.width < 0) r.x += r.width, r.width = -r.width;
        if (r.height < 0) r.y += r.height, r.height = -r.height;
        const int flags = (command.bold ? kBold : 0) | (command.shadow ? kShadow : 0) |
                          (command.backdrop ? kBackdrop : 0) |
                          (static_cast<int>(command.align) * kAlignUnit);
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
    }
}

}  // namespace platform::render
