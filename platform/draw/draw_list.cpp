#include "platform/draw/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"

namespace platform::render {

namespace {

// World text is sized in world units: a label of font size 48 at scale 0.15 is a little under
// half a 5 x 5 cell tall, which reads well inside an endpoint dot.
constexpr float kWorldTextUnits = 1.0f / 20.0f;
// Canvas rectangles get corners this large (canvas units), capped by half their short side.
constexpr float kCornerRadius = 30.0f;
// Captions and headings are set bold; the small print stays regular.
constexpr float kBoldFontSize = 44.0f;
constexpr float kPressedShade = 0.8f;
constexpr float kSeamOverlap = 0.5f;  // pixels
// A disabled button, its caption and the labels on it are drawn this faint: it reads as not
// there to press.
constexpr float kDisabledAlpha = 0.38f;
// The focus ring around the button Tab reached: a light band over a dark one, so that it reads
// on dark screens and bright buttons alike; canvas units, outside the button's edge.
constexpr float kFocusBand = 7.0f;
constexpr float kFocusEdge = 4.0f;
constexpr Color kFocusLight{1.0f, 0.86f, 0.3f, 1.0f};
constexpr Color kFocusDark{0.05f, 0.06f, 0.09f, 0.85f};
// Text darker than this is set without the dark shadow that lifts light text off a bright fill.
constexpr float kLightText = 0.5f;

float Luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

bool OnDisabledButton(GameObject object) {
    for (; object; object = object.Parent())
        if (object.HasButton() && !object.GetButton().enabled) return true;
    return false;
}

// A whole-screen panel at rest in view reaches the screen's edges: on a screen taller or wider
// than the reference layout the margins show the screen's own background (or its veil).
void ReachEdges(const Runtime& runtime, const GameObject& object, Rect& rect) {
    Vec2 size = object.Size();
    if (size.x < Canvas::kReferenceWidth || size.y < Canvas::kReferenceHeight) return;
    Vec3 at = object.Position();
    if (std::fabs(at.x) > 0.5f || std::fabs(at.y) > 0.5f) return;
    const Screen& screen = runtime.GetScreen();
    rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// Commands written into the slots of a list kept from frame to frame: a slot's text keeps its
// storage, so a frame like the last allocates nothing.
class CommandSink {
public:
    explicit CommandSink(std::vector<DrawCommand>& list) : list_(list) {}
    ~CommandSink() { list_.resize(used_); }
    CommandSink(const CommandSink&) = delete;
    CommandSink& operator=(const CommandSink&) = delete;

    // The next slot as it was left.
    DrawCommand& Slot() {
        if (used_ == list_.size()) list_.emplace_back();
        return list_[used_++];
    }
    // The next slot, every field reset.
    DrawCommand& Next() {
        DrawCommand& command = Slot();
        std::string text = std::move(command.text);
        command = DrawCommand{};
        text.clear();
        command.text = std::move(text);
        return command;
    }
    void DropLast() { --used_; }

private:
    std::vector<DrawCommand>& list_;
    std::size_t used_ = 0;
};

// Depth-first over the shown objects below `root`, in child order: a hidden object hides its
// whole subtree.
template <class Visit>
void WalkShown(const GameObject& root, std::vector<GameObject>& stack, Visit&& visit) {
    stack.clear();
    for (int i = root.ChildCount() - 1; i >= 0; --i)
        stack.push_back(root.Child(i));
    while (!stack.empty()) {
        GameObject object = stack.back();
        stack.pop_back();
        if (!object.ActiveSelf()) continue;
        visit(object);
        for (int i = object.ChildCount() - 1; i >= 0; --i)
            stack.push_back(object.Child(i));
    }
}

bool HasArea(const Rect& r) {
    return std::fabs(r.width) > 0.01f && std::fabs(r.height) > 0.01f;
}

void AddWorldObject(const Runtime& runtime, const GameObject& object, CommandSink& items,
                    std::vector<float>& depths) {
    float z = object.Position().z;
    if (object.HasPrimitive()) {
        Rect rect = runtime.ScreenRectOf(object);
        if (!HasArea(rect)) return;
        const Primitive& primitive = object.GetPrimitive();
        DrawCommand& command = items.Next();
        command.kind =
            primitive.shape == PrimitiveShape::Sphere ? DrawKind::Disc : DrawKind::Rectangle;
        // Path segments meet end to end on box edges: half a pixel more at each end closes
        // the faint seam two anti-aliased edges would leave there.
        if (command.kind == DrawKind::Rectangle) {
            if (std::fabs(rect.width) >= std::fabs(rect.height)) {
                rect.x -= kSeamOverlap;
                rect.width += 2 * kSeamOverlap;
            } else {
                rect.y -= kSeamOverlap;
                rect.height += 2 * kSeamOverlap;
            }
        }
        command.rect = rect;
        command.color = primitive.color;
        depths.push_back(z);
    }
    if (object.HasText() && !object.Text().text.empty()) {
        const TextLabel& label = object.Text();
        float pixels = label.fontSize * std::fabs(object.WorldScale().y) * kWorldTextUnits /
                       runtime.MainCamera().UnitsPerPixel();
        Vec3 centre = runtime.MainCamera().WorldToScreenPoint(object.Position());
        DrawCommand& command = items.Next();
        command.kind = DrawKind::Text;
        // World text has no box of its own: centre it on its position.
        command.rect = {centre.x - pixels * 4, centre.y - pixels, pixels * 8, pixels * 2};
        command.color = label.color;
        command.fontPixels = pixels;
        command.bold = true;
        // Light labels sit on the palette's dark dots with a shadow; dark ones on light dots
        // read without one.
        command.shadow = Luminance(label.color) > kLightText;
        command.align = label.align;
        command.text = label.text;
        // Labels lie on their dot: draw them just in front of it.
        depths.push_back(z - 1e-4f);
    }
}

void AddCanvasObject(const Runtime& runtime, const GameObject& object, const GameObject& pressed,
                     CommandSink& out) {
    if (!object.HasImage() && !object.HasText()) return;
    Rect rect = runtime.ScreenRectOf(object);
    if (!HasArea(rect)) return;
    float scale = runtime.GetCanvas().Scale();
    float fade = OnDisabledButton(object) ? kDisabledAlpha : 1.0f;
    if (object.HasImage()) {
        const Image& image = object.GetImage();
        DrawCommand& command = out.Next();
        command.kind = image.sprite.empty() ? DrawKind::Rectangle : DrawKind::Sprite;
        command.rect = rect;
        command.color = image.color;
        command.text = image.sprite;
        // Whole-screen panels keep square corners; everything smaller is rounded.
        bool fullScreen = object.Size().x >= Canvas::kReferenceWidth;
        float shortSide = std::min(std::fabs(rect.width), std::fabs(rect.height));
        command.cornerRadius = fullScreen ? 0 : std::min(kCornerRadius * scale, shortSide * 0.5f);
        command.backdrop = fullScreen && image.color.a >= 1.0f;
        if (fullScreen) ReachEdges(runtime, object, command.rect);
        command.color.a *= fade;
        // The button under a held pointer darkens, so a press is felt before the release.
        if (object == pressed) {
            command.color.r *= kPressedShade;
            command.color.g *= kPressedShade;
            command.color.b *= kPressedShade;
        }
        if (image.color.a <= 0) out.DropLast();
    }
    if (object.HasText() && !object.Text().text.empty()) {
        const TextLabel& label = object.Text();
        DrawCommand& command = out.Next();
        command.kind = DrawKind::Text;
        command.rect = rect;
        command.color = label.color;
        command.color.a *= fade;
        command.fontPixels = label.fontSize * std::fabs(object.WorldScale().y) * scale;
        command.bold = label.fontSize >= kBoldFontSize;
        // A light caption on its own button may sit on a bright fill; a dark one is set there
        // to read without help, and a shadow would only smudge it.
        command.shadow = command.bold && object.HasImage() && Luminance(label.color) > kLightText;
        command.align = label.align;
        command.text = label.text;
    }
}

// A frame of four bars `width` pixels wide just outside `r`.
void AddFrame(Rect r, float gap, float width, Color color, CommandSink& out) {
    r = {r.x - gap - width, r.y - gap - width, r.width + 2 * (gap + width),
         r.height + 2 * (gap + width)};
    const Rect bars[] = {{r.x, r.y, r.width, width},
                         {r.x, r.y + r.height - width, r.width, width},
                         {r.x, r.y + width, width, r.height - 2 * width},
                         {r.x + r.width - width, r.y + width, width, r.height - 2 * width}};
    for (const Rect& bar : bars) {
        DrawCommand& command = out.Next();
        command.rect = bar;
        command.color = color;
    }
}

void AddFocusRing(const Runtime& runtime, CommandSink& out) {
    const GameObject focused = runtime.FocusedButton();
    if (!focused) return;
    Rect r = runtime.ScreenRectOf(focused);
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    const float scale = runtime.GetCanvas().Scale();
    const float band = std::max(2.0f, kFocusBand * scale);
    const float edge = std::max(1.0f, kFocusEdge * scale);
    AddFrame(r, 0, band + 2 * edge, kFocusDark, out);
    AddFrame(r, edge, band, kFocusLight, out);
}

}  // namespace

void BuildDrawList(const Runtime& runtime, std::vector<DrawCommand>& list) {
    const Scene& scene = runtime.GetScene();
    // Kept from frame to frame with the strings in them.
    static thread_local std::vector<GameObject> stack;
    static thread_local std::vector<DrawCommand> world;
    static thread_local std::vector<float> depths;
    static thread_local std::vector<std::size_t> order;
    depths.clear();
    {
        CommandSink items(world);
        WalkShown(scene.WorldRoot(), stack, [&](const GameObject& object) {
            AddWorldObject(runtime, object, items, depths);
        });
    }
    // The camera looks along +z: larger z is farther away and drawn first; equal depths keep
    // the walk's order.
    order.resize(world.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
        if (depths[a] > depths[b]) return true;
        if (depths[b] > depths[a]) return false;
        return a < b;
    });
    CommandSink out(list);
    for (std::size_t i : order)
        out.Slot() = world[i];
    const InputState& input = runtime.Input();
    GameObject pressed = input.held ? runtime.ButtonAt(input.position) : GameObject{};
    WalkShown(scene.CanvasRoot(), stack,
              [&](const GameObject& object) { AddCanvasObject(runtime, object, pressed, out); });
    AddFocusRing(runtime, out);
}

Color ScreenBackground(const std::vector<DrawCommand>& commands, Screen screen, float light) {
    auto lit = [light](Color c) { return Color{c.r + light, c.g + light, c.b + light, 1}; };
    Color background = lit(kClearColor);
    for (const DrawCommand& command : commands) {
        if (command.kind != DrawKind::Rectangle) continue;
        const Rect& r = command.rect;
        bool covers = std::min(r.x, r.x + r.width) <= 0 && std::min(r.y, r.y + r.height) <= 0 &&
                      std::max(r.x, r.x + r.width) >= static_cast<float>(screen.width) &&
                      std::max(r.y, r.y + r.height) >= static_cast<float>(screen.height);
        if (!covers) continue;
        if (command.backdrop) {
            background = lit(command.color);
            continue;
        }
        float a = command.color.a;
        background = {background.r + (command.color.r - background.r) * a,
                      background.g + (command.color.g - background.g) * a,
                      background.b + (command.color.b - background.b) * a, 1};
    }
    return background;
}

std::vector<DrawCommand> BuildDrawList(const Runtime& runtime) {
    std::vector<DrawCommand> out;
    BuildDrawList(runtime, out);
    return out;
}

}  // namespace platform::render
