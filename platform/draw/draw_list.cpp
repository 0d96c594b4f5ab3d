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
        if (const Button* button = object.ReadButton(); button && !button->enabled) return true;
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

bool HasArea(const Rect& r) {
    return std::fabs(r.width) > 0.01f && std::fabs(r.height) > 0.01f;
}

// Commands written into the slots of lists kept from frame to frame: a slot's text keeps its
// storage, so a frame like the last allocates nothing. Slots past `size` are spare.
class Sink {
public:
    // `depths`, when given, beside the commands: world records are drawn farthest first.
    Sink(std::vector<DrawCommand>& commands, std::size_t& size,
         std::vector<float>* depths = nullptr)
        : commands_(commands), depths_(depths), size_(size) {}

    // The next slot, every field reset.
    DrawCommand& Next(float depth = 0) {
        if (size_ == commands_.size()) commands_.emplace_back();
        if (depths_) {
            if (size_ == depths_->size()) depths_->emplace_back();
            (*depths_)[size_] = depth;
        }
        DrawCommand& command = commands_[size_++];
        std::string text = std::move(command.text);
        command = DrawCommand{};
        text.clear();
        command.text = std::move(text);
        return command;
    }
    void DropLast() { --size_; }

private:
    std::vector<DrawCommand>& commands_;
    std::vector<float>* depths_;
    std::size_t& size_;
};

void AddWorldObject(const Runtime& runtime, const GameObject& object, Sink& items) {
    const Primitive* primitive = object.ReadPrimitive();
    const TextLabel* label = object.ReadText();
    if (label && label->text.empty()) label = nullptr;
    if (!primitive && !label) return;
    float z = object.Position().z;
    if (primitive) {
        Rect rect = runtime.ScreenRectOf(object);
        if (!HasArea(rect)) return;
        DrawCommand& command = items.Next(z);
        command.kind =
            primitive->shape == PrimitiveShape::Sphere ? DrawKind::Disc : DrawKind::Rectangle;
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
        command.color = primitive->color;
    }
    if (label) {
        float pixels = label->fontSize * std::fabs(object.WorldScale().y) * kWorldTextUnits /
                       runtime.MainCamera().UnitsPerPixel();
        Vec3 centre = runtime.MainCamera().WorldToScreenPoint(object.Position());
        // Labels lie on their dot: draw them just in front of it.
        DrawCommand& command = items.Next(z - 1e-4f);
        command.kind = DrawKind::Text;
        // World text has no box of its own: centre it on its position.
        command.rect = {centre.x - pixels * 4, centre.y - pixels, pixels * 8, pixels * 2};
        command.color = label->color;
        command.fontPixels = pixels;
        command.bold = true;
        // Light labels sit on the palette's dark dots with a shadow; dark ones on light dots
        // read without one.
        command.shadow = Luminance(label->color) > kLightText;
        command.align = label->align;
        command.text = label->text;
    }
}

void AddCanvasObject(const Runtime& runtime, const GameObject& object, const GameObject& pressed,
                     Sink& out) {
    const Image* image = object.ReadImage();
    const TextLabel* label = object.ReadText();
    if (label && label->text.empty()) label = nullptr;
    if (!image && !label) return;
    Rect rect = runtime.ScreenRectOf(object);
    if (!HasArea(rect)) return;
    float scale = runtime.GetCanvas().Scale();
    float fade = OnDisabledButton(object) ? kDisabledAlpha : 1.0f;
    if (image) {
        DrawCommand& command = out.Next();
        command.kind = image->sprite.empty() ? DrawKind::Rectangle : DrawKind::Sprite;
        command.rect = rect;
        command.color = image->color;
        command.text = image->sprite;
        // Whole-screen panels keep square corners; everything smaller is rounded.
        bool fullScreen = object.Size().x >= Canvas::kReferenceWidth;
        float shortSide = std::min(std::fabs(rect.width), std::fabs(rect.height));
        command.cornerRadius = fullScreen ? 0 : std::min(kCornerRadius * scale, shortSide * 0.5f);
        command.backdrop = fullScreen && image->color.a >= 1.0f;
        if (fullScreen) ReachEdges(runtime, object, command.rect);
        command.color.a *= fade;
        // The button under a held pointer darkens, so a press is felt before the release.
        if (object == pressed) {
            command.color.r *= kPressedShade;
            command.color.g *= kPressedShade;
            command.color.b *= kPressedShade;
        }
        if (image->color.a <= 0) out.DropLast();
    }
    if (label) {
        DrawCommand& command = out.Next();
        command.kind = DrawKind::Text;
        command.rect = rect;
        command.color = label->color;
        command.color.a *= fade;
        command.fontPixels = label->fontSize * std::fabs(object.WorldScale().y) * scale;
        command.bold = label->fontSize >= kBoldFontSize;
        // A light caption on its own button may sit on a bright fill; a dark one is set there
        // to read without help, and a shadow would only smudge it.
        command.shadow = command.bold && image && Luminance(label->color) > kLightText;
        command.align = label->align;
        command.text = label->text;
    }
}

// A frame of four bars `width` pixels wide just outside `r`.
void AddFrame(Rect r, float gap, float width, Color color, Sink& out) {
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

void AddFocusRing(const Runtime& runtime, Sink& out) {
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

const std::vector<DrawCommand>& DrawListBuilder::Build(const Runtime& runtime) {
    const Scene& scene = runtime.GetScene();
    const std::uint64_t changes = scene.ChangeCount();
    const Screen& screen = runtime.GetScreen();
    const Camera& camera = runtime.MainCamera();
    const View view{screen.width, screen.height, camera.position, camera.orthographicSize,
                    camera.fixedWorldWidth};
    const bool afresh = scene_ != scene.Serial() || !(view == view_);
    const InputState& input = runtime.Input();
    const GameObject pressed = input.held ? runtime.ButtonAt(input.position) : GameObject{};
    const bool canvasAfresh = afresh || !(pressed == pressed_);
    pressed_ = pressed;
    made_ = 0;
    // A space nothing in has changed keeps its share of the list as it is.
    const bool keptWorld = !afresh && scene.WorldRoot().Changes().below <= built_;
    const bool keptCanvas = !canvasAfresh && scene.CanvasRoot().Changes().below <= built_;
    if (!keptWorld) {
        Walk(runtime, scene.WorldRoot(), world_, afresh);
        // The camera looks along +z: larger z is farther away and drawn first; equal depths
        // keep the walk's order.
        order_.resize(world_.size);
        for (std::size_t i = 0; i < order_.size(); ++i)
            order_[i] = i;
        const std::vector<float>& depths = world_.depths;
        std::sort(order_.begin(), order_.end(), [&depths](std::size_t a, std::size_t b) {
            if (depths[a] > depths[b]) return true;
            if (depths[b] > depths[a]) return false;
            return a < b;
        });
    }
    if (!keptCanvas) Walk(runtime, scene.CanvasRoot(), canvas_, canvasAfresh);
    scene_ = scene.Serial();
    view_ = view;
    built_ = changes;

    // Each space's share of the list, written again only when it changed or moved along.
    std::size_t size = list_.size();
    if (!keptWorld) {
        size = std::max(size, order_.size());
        list_.resize(size);
        for (std::size_t i = 0; i < order_.size(); ++i)
            list_[i] = world_.commands[order_[i]];
    }
    const bool canvasMoved = worldEnd_ != order_.size();
    worldEnd_ = order_.size();
    if (!keptCanvas || canvasMoved) {
        size = std::max(size, worldEnd_ + canvas_.size);
        list_.resize(size);
        std::copy_n(canvas_.commands.begin(), canvas_.size, list_.begin() + worldEnd_);
    }
    canvasEnd_ = worldEnd_ + canvas_.size;
    std::size_t end = canvasEnd_;
    Sink ring(list_, end);
    AddFocusRing(runtime, ring);
    list_.resize(end);
    return list_;
}

void DrawListBuilder::Walk(const Runtime& runtime, const GameObject& root, Records& records,
                           bool afresh) {
    records.commands.swap(records.last);
    records.depths.swap(records.lastDepths);
    records.size = 0;
    const Scene& scene = runtime.GetScene();
    for (std::uint32_t child : scene.NodeOf(root.Id()).children)
        if (scene.NodeOf(child).active) Add(runtime, child, records, 0, 0, afresh);
}

void DrawListBuilder::Add(const Runtime& runtime, std::uint32_t id, Records& records,
                          std::uint32_t parentBegin, std::uint32_t parentLastBegin, bool afresh) {
    if (spans_.size() <= id) {
        spans_.resize(id + 1);
        looks_.resize(id + 1);
    }
    const Scene& scene = runtime.GetScene();
    const Node& node = scene.NodeOf(id);
    const GameObject object = scene.ObjectOf(id);
    const ChangeStamps& changes = node.changes;
    bool ownAfresh = afresh;
    if (!afresh && changes.own > built_ && !looks_[id].Same(object)) {
        ownAfresh = true;
        afresh = !looks_[id].SameButton(object);
    }
    afresh = afresh || changes.subtree > built_;
    ownAfresh = ownAfresh || afresh;
    const auto begin = static_cast<std::uint32_t>(records.size);
    const Span last = spans_[id];
    const std::uint32_t lastBegin = parentLastBegin + last.begin;
    // The last frame's records, moved over: the lists trade places every frame, so each slot
    // keeps its text's storage.
    const bool world = &records == &world_;
    auto keep = [&records, world](std::uint32_t from, std::uint32_t count) {
        for (std::uint32_t k = 0; k < count; ++k) {
            if (records.size == records.commands.size()) records.commands.emplace_back();
            std::swap(records.commands[records.size], records.last[from + k]);
            if (world) {
                if (records.size == records.depths.size()) records.depths.emplace_back();
                records.depths[records.size] = records.lastDepths[from + k];
            }
            ++records.size;
        }
    };
    if (!afresh && !ownAfresh && changes.below <= built_) {
        keep(lastBegin, last.size);
        spans_[id] = {begin - parentBegin, last.own, last.size};
        return;
    }
    if (ownAfresh) {
        if (world) {
            Sink sink(records.commands, records.size, &records.depths);
            AddWorldObject(runtime, object, sink);
        } else {
            Sink sink(records.commands, records.size);
            AddCanvasObject(runtime, object, pressed_, sink);
        }
        looks_[id].Take(object);
        made_ += records.size - begin;
    } else {
        keep(lastBegin, last.own);
    }
    const auto own = static_cast<std::uint32_t>(records.size) - begin;
    for (std::uint32_t child : node.children)
        if (scene.NodeOf(child).active) Add(runtime, child, records, begin, lastBegin, afresh);
    spans_[id] = {begin - parentBegin, own, static_cast<std::uint32_t>(records.size) - begin};
}

bool DrawListBuilder::Looks::SameButton(const GameObject& object) const {
    const Button* b = object.ReadButton();
    return button == (b != nullptr) && (!b || enabled == b->enabled);
}

bool DrawListBuilder::Looks::Same(const GameObject& object) const {
    if (!SameButton(object)) return false;
    const Primitive* p = object.ReadPrimitive();
    if (primitive != (p != nullptr) || (p && !(shape == p->shape && primitiveColor == p->color)))
        return false;
    const Image* i = object.ReadImage();
    if (image != (i != nullptr) || (i && !(imageColor == i->color && sprite == i->sprite)))
        return false;
    const TextLabel* t = object.ReadText();
    return text == (t != nullptr) && (!t || (textColor == t->color && align == t->align &&
                                             fontSize == t->fontSize && label == t->text));
}

void DrawListBuilder::Looks::Take(const GameObject& object) {
    const Button* b = object.ReadButton();
    button = b != nullptr;
    enabled = b && b->enabled;
    const Primitive* p = object.ReadPrimitive();
    primitive = p != nullptr;
    if (p) shape = p->shape, primitiveColor = p->color;
    const Image* i = object.ReadImage();
    image = i != nullptr;
    if (i) imageColor = i->color, sprite = i->sprite;
    const TextLabel* t = object.ReadText();
    text = t != nullptr;
    if (t) textColor = t->color, align = t->align, fontSize = t->fontSize, label = t->text;
}

void BuildDrawList(const Runtime& runtime, std::vector<DrawCommand>& list) {
    // Kept from call to call with the strings in it.
    static thread_local DrawListBuilder whole;
    whole.Forget();
    list = whole.Build(runtime);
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
