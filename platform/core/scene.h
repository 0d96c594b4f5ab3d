#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/animator.h"
#include "platform/core/math.h"

namespace platform {

class Scene;

// Raised when the game uses an object that is not there (an empty handle, a missing part). The
// runtime catches it around every operation it runs and abandons just that operation, as a
// host's missing-object failure does.
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which space an object lives in: the world seen by the main camera, or the UI canvas laid out
// on the 1080 x 1920 reference frame.
enum class Space { World, Canvas };

enum class TextAlign { Left, Centre, Right };

struct TextLabel {
    std::string text;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Centre;
    float fontSize = 48;  // canvas units, or world units for world-space text
};

struct Image {
    std::string sprite;  // a sprite name; empty means a plain coloured rectangle
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // blocks clicks to what lies beneath
};

struct Button {
    bool enabled = true;
    std::function<void()> onClick;
};

// An audio source holds a clip name; the host looks the clip up in the runtime's clip bank.
struct AudioSource {
    std::string clip;
};

enum class PrimitiveShape { Cube, Sphere };

struct Primitive {
    PrimitiveShape shape = PrimitiveShape::Cube;
    Color color{1, 1, 1, 1};  // material colour, per object
    std::string material;     // material name (shared look)
};

// The scene's change count when an object last changed, so that what is drawn from it can be
// kept until it does: `subtree` when a change reaches everything below it too (its place, scale,
// size or visibility, its parent, its creation); `own` when one of its drawn parts (text, image,
// shape, button) was handed out to be written, which may or may not have changed it; `below`
// when either happened to any object below it, or a child went.
struct ChangeStamps {
    std::uint64_t subtree = 0, own = 0, below = 0;
    // The latest `subtree` change of the object or of any object below it, or a child going:
    // what can move, size, show or hide anything in its subtree, its parts' looks aside.
    std::uint64_t placed = 0;
};

// A handle to a scene object. It reads empty once the object is gone (destruction takes effect
// at the end of the frame in which it was requested), and using an empty handle raises
// MissingObjectError.
class GameObject {
public:
    GameObject() = default;

    bool IsPresent() const;
    explicit operator bool() const { return IsPresent(); }
    friend bool operator==(const GameObject& a, const GameObject& b) {
        return a.scene_ == b.scene_ && a.id_ == b.id_ && a.generation_ == b.generation_;
    }

    const std::string& Name() const;
    void SetName(std::string name) const;

    void SetActive(bool active) const;
    bool ActiveSelf() const;
    bool ActiveInHierarchy() const;  // shown together with all parents
    Space GetSpace() const;

    GameObject Parent() const;
    // Keeps the world position (like re-parenting on a real host), unless told otherwise.
    void SetParent(GameObject parent, bool keepWorldPosition = true) const;
    int ChildCount() const;
    GameObject Child(int index) const;
    GameObject FindChild(std::string_view name) const;  // direct child, first by order

    Vec3 Position() const;  // world (or canvas) position
    void SetPosition(Vec3 position) const;
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position) const;
    Vec3 LocalScale() const;
    void SetLocalScale(Vec3 scale) const;
    Vec3 WorldScale() const;

    // UI rectangle size in canvas units (centred on the position); 0 for world objects.
    Vec2 Size() const;
    void SetSize(Vec2 size) const;

    // Attached parts. The accessors raise MissingObjectError when the part is absent.
    TextLabel& Text() const;
    Image& GetImage() const;
    Button& GetButton() const;
    Animator& GetAnimator() const;
    std::shared_ptr<Animator> SharedAnimator() const;
    AudioSource& Audio() const;
    Primitive& GetPrimitive() const;
    bool HasText() const;
    bool HasImage() const;
    bool HasButton() const;
    bool HasAnimator() const;
    bool HasAudio() const;
    bool HasPrimitive() const;
    TextLabel& AddText(TextLabel label = {}) const;
    Image& AddImage(Image image = {}) const;
    Button& AddButton(Button button = {}) const;
    Animator& AddAnimator() const;
    AudioSource& AddAudio(AudioSource source) const;
    Primitive& AddPrimitive(Primitive primitive) const;
    // The parts for reading, null when absent. The accessors above hand out a part to write, so
    // each use counts as a change to what the object draws; these never do.
    const TextLabel* ReadText() const;
    const Image* ReadImage() const;
    const Button* ReadButton() const;
    const Primitive* ReadPrimitive() const;

    // When, on the scene's change count, the object last changed (ChangeStamps).
    const ChangeStamps& Changes() const;

    Scene* GetScene() const { return scene_; }
    std::uint32_t Id() const { return id_; }

private:
    friend class Scene;
    GameObject(Scene* scene, std::uint32_t id, std::uint32_t generation)
        : scene_(scene), id_(id), generation_(generation) {}
    struct Node& Get() const;

    Scene* scene_ = nullptr;
    std::uint32_t id_ = 0;
    std::uint32_t generation_ = 0;
};

// Destroying an empty handle does nothing.
void Destroy(const GameObject& object);

struct Node {
    std::string name;
    bool active = true;
    bool pendingDestroy = false;
    Space space = Space::World;
    std::uint32_t parent = 0;  // slot id; 0 = a root
    std::vector<std::uint32_t> children;
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec2 size;
    std::optional<TextLabel> text;
    std::optional<Image> image;
    std::optional<Button> button;
    // Shared so that a frame's animation step keeps an animator alive while its events run.
    std::shared_ptr<Animator> animator;
    std::optional<AudioSource> audio;
    std::optional<Primitive> primitive;
    ChangeStamps changes;
};

// Owns every scene object. Two roots: the world root and the canvas root; objects created
// without a parent go under the world root.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject WorldRoot() const { return Handle(kWorldRoot); }
    GameObject CanvasRoot() const { return Handle(kCanvasRoot); }

    GameObject Create(std::string name, GameObject parent = {});
    GameObject CreatePrimitive(PrimitiveShape shape, std::string name = {});

    // The first object, in hierarchy order, that is visible and has this name.
    GameObject Find(std::string_view name) const;
    // Every object (visible or not) with this name, in hierarchy order.
    std::vector<GameObject> FindAll(std::string_view name) const;

    void RequestDestroy(const GameObject& object);
    // Removes the objects whose destruction was requested, with their descendants.
    void ApplyDestructions();

    // Depth-first, in child order (later siblings are drawn over earlier ones).
    // Takes any callable by reference: a walk allocates no callback.
    template <class Visitor>
    void Visit(GameObject from, Visitor&& visit) const {
        Walk(
            from,
            [](void* v, GameObject o) { (*static_cast<std::remove_reference_t<Visitor>*>(v))(o); },
            const_cast<void*>(static_cast<const void*>(&visit)));
    }
    // For walks over many objects, without a handle's checks: the object with this id
    // (GameObject::Id), which must be present, as stored, and a handle to it.
    const Node& NodeOf(std::uint32_t id) const { return *nodes_[id]; }
    GameObject ObjectOf(std::uint32_t id) const { return Handle(id); }
    int LiveObjectCount() const { return liveCount_; }
    // Counts every change that can alter what an object draws (GameObject::Changes).
    std::uint64_t ChangeCount() const { return changeCount_; }
    // Tells this scene from every other the process made, even one made where it lay: what
    // was kept from one scene's count is no use with another's.
    std::uint64_t Serial() const { return serial_; }
    // Objects below `from`, at every depth (not counting `from`), pending ones included.
    int CountDescendants(GameObject from) const;
    // Every object given an animator, in no order; some may be gone since. Animators are few
    // and the scene many: a frame's animation step starts from these, not a walk of all.
    const std::vector<GameObject>& Animated() const { return animated_; }
    // True when present object `a` comes before present object `b` in hierarchy order (the
    // world's objects first, then the canvas's, each walked as Visit walks).
    bool Precedes(const GameObject& a, const GameObject& b) const;

private:
    friend class GameObject;
    static constexpr std::uint32_t kWorldRoot = 1;
    static constexpr std::uint32_t kCanvasRoot = 2;

    GameObject Handle(std::uint32_t id) const;
    void Walk(GameObject from, void (*call)(void*, GameObject), void* visitor) const;
    Node* Lookup(std::uint32_t id, std::uint32_t generation) const;
    enum class Reach { Subtree, Own, Below };
    // Stamps the object with the next change count, and everything above it as changed below
    // (Below: the object's children changed).
    void MarkChanged(std::uint32_t id, Reach reach);
    std::uint32_t Allocate();
    void Free(std::uint32_t id);

    std::vector<std::uint32_t> destroying_, doomed_;  // ApplyDestructions's, reused
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> free_;
    // Nodes of destroyed objects, handed out again: a path's segments come and go while a
    // stroke is dragged, and making them allocates nothing once a few strokes were drawn.
    std::vector<std::unique_ptr<Node>> spareNodes_;
    std::vector<std::uint32_t> pending_;
    std::vector<GameObject> animated_;
    mutable std::vector<std::uint32_t> upA_, upB_;  // Precedes's, reused
    int liveCount_ = 0;
    std::uint64_t changeCount_ = 0;
    std::uint64_t serial_;
};

}  // namespace platform
