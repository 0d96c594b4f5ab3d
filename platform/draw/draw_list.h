#pragma once

#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace platform {
class Runtime;
}

namespace platform::render {

enum class DrawKind { Rectangle, Disc, Text, Sprite };

// One thing to paint, in screen pixels (origin bottom-left, y up) like every other screen
// point of the game. Hosts paint the list front to back in order.
struct DrawCommand {
    DrawKind kind = DrawKind::Rectangle;
    Rect rect;
    Color color;
    float cornerRadius = 0;  // rectangles only
    bool backdrop = false;   // an opaque whole-screen panel: painted with a soft light from above
    float fontPixels = 0;    // text only: the font's em size in pixels
    bool bold = false;       // text only
    bool shadow = false;     // text only: a soft dark copy beneath, for text on bright colours
    TextAlign align = TextAlign::Centre;
    std::string text;  // the label's text, or the sprite's name

    // Every field: two frames paint a command alike exactly when it compares equal.
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// The frame the runtime shows, as paint commands: first the world seen by the main camera
// (farther objects first, then hierarchy order), then the canvas in hierarchy order. Hidden
// subtrees draw nothing. Reuses `out`'s storage.
void BuildDrawList(const Runtime& runtime, std::vector<DrawCommand>& out);
std::vector<DrawCommand> BuildDrawList(const Runtime& runtime);

// The colour behind everything: the board screen has no panel of its own.
inline constexpr Color kClearColor{0.07f, 0.08f, 0.11f, 1};
// How much lighter every host paints a backdrop (and the clear colour) at its top edge than at
// its bottom: dark screens read as lit from above.
inline constexpr float kBackdropLight = 0.05f;

// The colour the list leaves over the whole screen: the topmost backdrop covering it (or the
// clear colour), lightened by `light` as a backdrop's top edge is, with every translucent veil
// above it that covers the screen too. Hosts paint the bars around the game with it (light at
// the top, none at the bottom), so the current screen's background reaches the edges.
Color ScreenBackground(const std::vector<DrawCommand>& commands, Screen screen, float light = 0);

}  // namespace platform::render
