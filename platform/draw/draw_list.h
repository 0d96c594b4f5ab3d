#pragma once

#include <cstdint>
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

// The same list frame after frame, made again only where the scene changed: an object whose
// subtree has not changed since the last frame (platform::ChangeStamps) keeps its records from
// then, and an object whose parts alone changed makes only its own. A dragging frame then walks
// and makes just the board's changed shapes. A new screen size or camera, or another pressed
// button, makes the space it affects afresh.
class DrawListBuilder {
public:
    // This frame's list, equal to BuildDrawList's; kept until the next call.
    const std::vector<DrawCommand>& Build(const Runtime& runtime);
    // The next Build makes everything afresh.
    void Forget() { scene_ = 0; }
    // How many of the world's and the canvas's records the last Build made; the others it kept.
    std::size_t Made() const { return made_; }

private:
    // One space's records in walk order (the world's with their depths), and the last frame's,
    // which the next frame's take what they keep from.
    struct Records {
        std::vector<DrawCommand> commands, last;
        std::vector<float> depths, lastDepths;
        std::size_t size = 0;
    };
    // An object's records in the last frame's walk: from `begin` (counted from its parent's
    // first record, so a subtree that moves along the list keeps its children's spans), its own
    // `own` records, then its subtree's, `size` in all.
    struct Span {
        std::uint32_t begin = 0, own = 0, size = 0;
    };
    // What an object's parts held when its own records were last made: a part handed out to be
    // written but left as it was changes nothing drawn.
    struct Looks {
        bool primitive = false, image = false, text = false, button = false;
        PrimitiveShape shape = PrimitiveShape::Cube;
        Color primitiveColor, imageColor, textColor;
        std::string sprite, label;
        TextAlign align = TextAlign::Centre;
        float fontSize = 0;
        bool enabled = true;  // a disabled button fades everything on it

        bool Same(const GameObject& object) const;
        bool SameButton(const GameObject& object) const;
        void Take(const GameObject& object);
    };
    // What places everything on the screen.
    struct View {
        int width = 0, height = 0;
        Vec3 camera;
        float orthographicSize = 0, fixedWorldWidth = 0;
        friend bool operator==(const View&, const View&) = default;
    };

    void Walk(const Runtime& runtime, const GameObject& root, Records& records, bool afresh);
    void Add(const Runtime& runtime, std::uint32_t id, Records& records, std::uint32_t parentBegin,
             std::uint32_t parentLastBegin, bool afresh);

    std::uint64_t scene_ = 0;  // the scene's serial, 0 for none
    std::uint64_t built_ = 0;  // the scene's change count at the last Build
    View view_;
    GameObject pressed_;
    std::vector<Span> spans_;   // by object id
    std::vector<Looks> looks_;  // by object id
    Records world_, canvas_;
    std::vector<std::size_t> order_;            // the world's records, farthest first
    std::size_t worldEnd_ = 0, canvasEnd_ = 0;  // where each space's share of `list_` ends
    std::vector<DrawCommand> list_;
    std::size_t made_ = 0;
};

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
