/*
 * Keeps a tree of scene objects in numbered slots and lets callers read and change them through
 * small handles that stop resolving once their slot is freed. A handle pairs a slot id with a
 * generation, and Get() checks both through Lookup before it touches the node. Changes that can
 * alter the drawing go through MarkChanged, which stamps the object and its ancestors from one
 * rising counter, so a reader can skip subtrees whose stamps stand still. Destroy only queues an
 * object: its node stays usable until ApplyDestructions unlinks the subtree, frees its slots and
 * puts the nodes aside for reuse.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {
[[noreturn]] void Missing(std::string_view what) {
    throw MissingObjectError(std::string(what));
}

// The ids a walk has still to visit. Most walks are small: their stack stays on the call's
// frame and only a large one spills to the heap; once spilled, the newest ids are on the heap
// until it is empty again.
template <std::size_t kLocal>
class IdStack {
public:
    bool Empty() const { return size_ == 0 && spill_.empty(); }
    void Push(std::uint32_t id) {
        // With kLocal = 64 the 65th waiting id is the first to go to the heap, and Pop takes it
        // back before any local one, so the order stays last in, first out.
        if (size_ < kLocal && spill_.empty())
            local_[size_++] = id;
        else
            spill_.push_back(id);
    }
    // Call only when Empty() is false: with nothing stored, `--size_` would wrap round and index
    // far outside the array.
    std::uint32_t Pop() {
        if (spill_.empty()) return local_[--size_];
        const std::uint32_t id = spill_.back();
        spill_.pop_back();
        return id;
    }

private:
    // Left uninitialised; only the first `size_` entries hold ids.
    std::uint32_t local_[kLocal];
    std::size_t size_ = 0;
    std::vector<std::uint32_t> spill_;
};
}  // namespace

// ---- GameObject ----

Node& GameObject::Get() const {
    Node* node = scene_ ? scene_->Lookup(id_, generation_) : nullptr;
    if (!node) Missing("the object is missing (empty or destroyed handle)");
    // The reference outlives growth of the slot table, because `nodes_` holds pointers and not the
    // nodes themselves. It ends with the object, in ApplyDestructions.
    return *node;
}

// Stays true for an object whose destruction is only requested, since the generation moves on when
// the slot is freed.
bool GameObject::IsPresent() const {
    return scene_ && scene_->Lookup(id_, generation_);
}

const std::string& GameObject::Name() const {
    return Get().name;
}
void GameObject::SetName(std::string name) const {
    // A new name makes no change stamp, so results kept from a search by name cannot be checked
    // against ChangeCount().
    Get().name = std::move(name);
}

void GameObject::SetActive(bool active) const {
    Node& node = Get();
    // Setting the state it already has must not stamp, or whatever was kept for the subtree would
    // be rebuilt for nothing.
    if (node.active == active) return;
    node.active = active;
    scene_->MarkChanged(id_, Scene::Reach::Subtree);
}
bool GameObject::ActiveSelf() const {
    return Get().active;
}

// Climbs to the root and gives up at the first inactive node. The root's own flag counts too, so
// switching off the canvas root hides all of the canvas.
bool GameObject::ActiveInHierarchy() const {
    const Node* node = &Get();
    while (true) {
        if (!node->active) return false;
        if (node->parent == 0) return true;
        node = scene_->nodes_[node->parent].get();
    }
}

Space GameObject::GetSpace() const {
    return Get().space;
}

GameObject GameObject::Parent() const {
    const Node& node = Get();
    // The two roots are not reported as parents: an object directly below one looks parentless,
    // which matches the default handle that SetParent and Create accept.
    if (node.parent == 0 || node.parent == Scene::kWorldRoot || node.parent == Scene::kCanvasRoot)
        return {};
    return scene_->Handle(node.parent);
}

void GameObject::SetParent(GameObject parent, bool keepWorldPosition) const {
    Node& node = Get();
    if (id_ == Scene::kWorldRoot || id_ == Scene::kCanvasRoot)
        throw std::logic_error("a scene root cannot be re-parented");
    // A default handle means "no parent"; a destroyed one is a missing object.
    if (parent.scene_) {
        parent.Get();
        // The climb starts at the new parent itself, so it rejects both an object put under itself
        // and one put under its own descendant. Either would make a loop that the upward walks
        // never leave. It runs before the first change, so a throw leaves the tree as it was.
        for (std::uint32_t up = parent.id_; up != 0; up = scene_->nodes_[up]->parent)
            if (up == id_) throw std::logic_error("'" + node.name + "' cannot go under itself");
    }
    // Both are read while the old parent is still linked; after the move the same calls would
    // answer for the new place.
    Vec3 world = Position();
    Vec3 worldScale = WorldScale();
    std::uint32_t newParent =
        parent.scene_ ? parent.id_
                      : (node.space == Space::Canvas ? Scene::kCanvasRoot : Scene::kWorldRoot);
    Node& oldParentNode = *scene_->nodes_[node.parent];
    auto& siblings = oldParentNode.children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id_), siblings.end());
    // The old ancestors have to be stamped separately, because once `parent` is switched the climb
    // from this object no longer passes them.
    scene_->MarkChanged(node.parent, Scene::Reach::Below);
    node.parent = newParent;
    scene_->MarkChanged(id_, Scene::Reach::Subtree);
    Node& newParentNode = *scene_->nodes_[newParent];
    // Goes in as the last sibling, even when the parent is the same as before, so re-parenting
    // also brings an object in front of its siblings.
    newParentNode.children.push_back(id_);
    // The whole subtree moves into the new parent's space.
    Space space = newParentNode.space;
    scene_->Visit(*this, [&](GameObject o) { scene_->nodes_[o.id_]->space = space; });
    if (keepWorldPosition) {
        SetPosition(world);
        Vec3 ps = parent ? parent.WorldScale() : Vec3{1, 1, 1};
        // Undoes the parent's scale per axis: world scale 6 under a parent of 3 becomes local 2.
        // An axis the parent scales to 0 cannot be undone and takes the world value as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // Written without a stamp of its own; the Subtree stamp made earlier in this call covers
        // it.
        node.localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y),
                           div(worldScale.z, ps.z)};
    }
}

int GameObject::ChildCount() const {
    return static_cast<int>(Get().children.size());
}

GameObject GameObject::Child(int index) const {
    const Node& node = Get();
    // A bad index raises the same error as a missing object, so callers have one failure to
    // handle. Indices shift when a sibling is removed or re-parented.
    if (index < 0 || index >= static_cast<int>(node.children.size()))
        Missing("child index " + std::to_string(index) + " out of range of '" + node.name + "'");
    return scene_->Handle(node.children[index]);
}

GameObject GameObject::FindChild(std::string_view name) const {
    // Looks at inactive children as well, unlike Scene::Find.
    for (std::uint32_t child : Get().children)
        if (scene_->nodes_[child]->name == name) return scene_->Handle(child);
    return {};
}

Vec3 GameObject::Position() const {
    const Node& node = Get();
    Vec3 p = node.localPosition;
    std::uint32_t up = node.parent;
    while (up != 0) {
        const Node& parent = *scene_->nodes_[up];
        // Works outward one parent at a time, scaling before shifting: local x 3 under a parent at
        // 4 with scale 2 gives 3 * 2 + 4 = 10. There is no rotation in this chain.
        p = Mul(p, parent.localScale) + parent.localPosition;
        up = parent.parent;
    }
    return p;
}

Vec3 GameObject::WorldScale() const {
    const Node& node = Get();
    Vec3 s = node.localScale;
    std::uint32_t up = node.parent;
    while (up != 0) {
        const Node& parent = *scene_->nodes_[up];
        s = Mul(s, parent.localScale);
        up = parent.parent;
    }
    return s;
}

// The inverse of Position(): world x 10 under a parent at 4 with scale 2 is stored as (10 - 4) / 2
// = 3.
void GameObject::SetPosition(Vec3 position) const {
    Node& node = Get();
    // A root has no parent to convert against, so its local position is its world position.
    if (node.parent == 0) {
        SetLocalPosition(position);
        return;
    }
    GameObject parent = scene_->Handle(node.parent);
    Vec3 origin = parent.Position();
    Vec3 scale = parent.WorldScale();
    // Under a parent scaled to 0 every local value lands on the parent's origin, so 0 is stored
    // instead of dividing by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    Vec3 d = position - origin;
    SetLocalPosition({div(d.x, scale.x), div(d.y, scale.y), div(d.z, scale.z)});
}

namespace {
// Writes `value` into `field`; true when that changed its bytes (so -0 after 0 is a change, and
// the same NaN again is not).
template <class T>
bool Changed(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof field) == 0) return false;
    field = value;
    return true;
}
}  // namespace

Vec3 GameObject::LocalPosition() const {
    return Get().localPosition;
}
void GameObject::SetLocalPosition(Vec3 position) const {
    // Writing the value already held makes no stamp, so a caller may set the position every frame
    // without invalidating what was kept.
    if (Changed(Get().localPosition, position)) scene_->MarkChanged(id_, Scene::Reach::Subtree);
}
Vec3 GameObject::LocalScale() const {
    return Get().localScale;
}
void GameObject::SetLocalScale(Vec3 scale) const {
    if (Changed(Get().localScale, scale)) scene_->MarkChanged(id_, Scene::Reach::Subtree);
}
Vec2 GameObject::Size() const {
    return Get().size;
}
void GameObject::SetSize(Vec2 size) const {
    if (Changed(Get().size, size)) scene_->MarkChanged(id_, Scene::Reach::Subtree);
}

// `reach`: what handing the part out for writing may change, if the part is drawn at all.
#define DOTLINK_PART_ACCESSORS(Type, Getter, Has, Adder, member, label, reach) \
    Type& GameObject::Getter() const {                                         \
        Node& node = Get();                                                    \
        if (!node.member) Missing("'" + node.name + "' has no " label);        \
        reach;                                                                 \
        return *node.member;                                                   \
    }                                                                          \
    bool GameObject::Has() const {                                             \
        return Get().member.has_value();                                       \
    }                                                                          \
    Type& GameObject::Adder(Type part) const {                                 \
        Node& node = Get();                                                    \
        reach;                                                                 \
        return node.member.emplace(std::move(part));                           \
    }
// Expands inside the accessors, where `scene_` and `id_` are in reach. The stamp is made before
// the reference is returned, as the write through it cannot be observed; a reference kept and
// written later adds no stamp, so fetch the part again for each change.
#define DOTLINK_MARKS(what) scene_->MarkChanged(id_, Scene::Reach::what)

// For all of these, the Add form replaces a part that is already there, and the plain getter
// raises before it stamps. Audio passes an empty statement because a sound source is not drawn.
DOTLINK_PART_ACCESSORS(TextLabel, Text, HasText, AddText, text, "text label", DOTLINK_MARKS(Own))
DOTLINK_PART_ACCESSORS(Image, GetImage, HasImage, AddImage, image, "image", DOTLINK_MARKS(Own))
DOTLINK_PART_ACCESSORS(Button, GetButton, HasButton, AddButton, button, "button",
                       DOTLINK_MARKS(Own))
DOTLINK_PART_ACCESSORS(AudioSource, Audio, HasAudio, AddAudio, audio, "audio source", (void)0)
DOTLINK_PART_ACCESSORS(Primitive, GetPrimitive, HasPrimitive, AddPrimitive, primitive, "shape",
                       DOTLINK_MARKS(Own))
#undef DOTLINK_MARKS
#undef DOTLINK_PART_ACCESSORS

const TextLabel* GameObject::ReadText() const {
    // Points into the node, so the result must not be kept past the object's destruction.
    const Node& node = Get();
    return node.text ? &*node.text : nullptr;
}
const Image* GameObject::ReadImage() const {
    const Node& node = Get();
    return node.image ? &*node.image : nullptr;
}
const Button* GameObject::ReadButton() const {
    const Node& node = Get();
    return node.button ? &*node.button : nullptr;
}
const Primitive* GameObject::ReadPrimitive() const {
    const Node& node = Get();
    return node.primitive ? &*node.primitive : nullptr;
}
const ChangeStamps& GameObject::Changes() const {
    return Get().changes;
}

Animator& GameObject::GetAnimator() const {
    Node& node = Get();
    if (!node.animator) Missing("'" + node.name + "' has no animator");
    return *node.animator;
}
// A caller that holds this pointer keeps the animator alive even if AddAnimator replaces it or the
// object is destroyed meanwhile.
std::shared_ptr<Animator> GameObject::SharedAnimator() const {
    return Get().animator;
}

bool GameObject::HasAnimator() const {
    return Get().animator != nullptr;
}
Animator& GameObject::AddAnimator() const {
    Node& node = Get();
    // Listed only for the first animator; replacing one must not enter the object in `animated_`
    // twice.
    if (!node.animator) scene_->animated_.push_back(*this);
    node.animator = std::make_shared<Animator>();
    return *node.animator;
}

void Destroy(const GameObject& object) {
    if (object) object.GetScene()->RequestDestroy(object);
}

// ---- Scene ----

Scene::Scene() {
    static std::atomic<std::uint64_t> scenes{0};
    // Counting starts at 1, and the atomic keeps serials distinct even for scenes made on
    // different threads.
    serial_ = ++scenes;
    // Slot 0 stays empty so that id 0 can mean "no parent" and "no object"; slots 1 and 2 are the
    // roots. They bypass Allocate, so LiveObjectCount() leaves them out.
    nodes_.resize(3);
    generations_.resize(3, 1);
    nodes_[kWorldRoot] = std::make_unique<Node>();
    nodes_[kWorldRoot]->name = "(world)";
    nodes_[kCanvasRoot] = std::make_unique<Node>();
    nodes_[kCanvasRoot]->name = "(canvas)";
    nodes_[kCanvasRoot]->space = Space::Canvas;
}

void Scene::MarkChanged(std::uint32_t id, Reach reach) {
    ChangeStamps& stamps = nodes_[id]->changes;
    // One number serves the whole call. If the count goes from 41 to 42 on an Own change, the
    // object gets `own` = 42 and each ancestor `below` = 42, while `placed` stays put along the
    // whole path because nothing moved.
    ++changeCount_;
    if (reach == Reach::Subtree) stamps.subtree = changeCount_;
    if (reach == Reach::Own) stamps.own = changeCount_;
    if (reach == Reach::Below) stamps.below = changeCount_;
    const bool placed = reach != Reach::Own;
    if (placed) stamps.placed = changeCount_;
    // Every ancestor, whatever it was stamped with before: a walk that stops at an unchanged
    // object must find the stamp on each object above a change.
    for (std::uint32_t up = nodes_[id]->parent; up != 0; up = nodes_[up]->parent) {
        nodes_[up]->changes.below = changeCount_;
        if (placed) nodes_[up]->changes.placed = changeCount_;
    }
}

GameObject Scene::Handle(std::uint32_t id) const {
    // The cast lets const searches return handles that can write; constness of the scene does not
    // carry over to its objects.
    return GameObject(const_cast<Scene*>(this), id, generations_[id]);
}

Node* Scene::Lookup(std::uint32_t id, std::uint32_t generation) const {
    // Id 0 is the default handle. A stale handle fails on the generation: slot 7 first lives as 1,
    // becomes 2 when freed and 3 when reused, so a handle holding 1 matches neither.
    if (id == 0 || id >= nodes_.size() || generations_[id] != generation) return nullptr;
    return nodes_[id].get();
}

std::uint32_t Scene::Allocate() {
    std::uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
        // Starts at 0 because the shared increment below makes it 1, the generation of a first
        // use.
        generations_.push_back(0);
    }
    ++generations_[id];
    if (spareNodes_.empty()) {
        nodes_[id] = std::make_unique<Node>();
    } else {
        nodes_[id] = std::move(spareNodes_.back());
        spareNodes_.pop_back();
    }
    ++liveCount_;
    return id;
}

// Does not unlink the object from its parent or free its children; ApplyDestructions does both
// around it.
void Scene::Free(std::uint32_t id) {
    // Emptied, its name's and children's storage kept.
    Node& node = *nodes_[id];
    // Taken out first, since assigning a fresh Node would drop their buffers; they go back
    // cleared. The assignment also resets parts, parent, flags and stamps, so a reused node
    // carries nothing over.
    std::string name = std::move(node.name);
    std::vector<std::uint32_t> children = std::move(node.children);
    node = Node{};
    name.clear();
    children.clear();
    node.name = std::move(name);
    node.children = std::move(children);
    // Leaves the slot null, which is how ApplyDestructions recognises an object already gone.
    spareNodes_.push_back(std::move(nodes_[id]));
    ++generations_[id];
    free_.push_back(id);
    --liveCount_;
}

GameObject Scene::Create(std::string name, GameObject parent) {
    std::uint32_t parentId = kWorldRoot;
    // A default handle means "no parent"; a destroyed one raises.
    if (parent.scene_) {
        // Checked before a slot is allocated, so a destroyed parent raises without leaving a
        // half-made object.
        parent.Get();
        parentId = parent.id_;
    }
    std::uint32_t id = Allocate();
    Node& node = *nodes_[id];
    node.name = std::move(name);
    node.parent = parentId;
    node.space = nodes_[parentId]->space;
    nodes_[parentId]->children.push_back(id);
    // Must follow the linking: the climb stamps ancestors through `parent`.
    MarkChanged(id, Reach::Subtree);
    return Handle(id);
}

GameObject Scene::CreatePrimitive(PrimitiveShape shape, std::string name) {
    if (name.empty()) name = shape == PrimitiveShape::Cube ? "Cube" : "Sphere";
    GameObject object = Create(std::move(name));
    object.AddPrimitive(Primitive{shape, {1, 1, 1, 1}, {}});
    return object;
}

void Scene::Walk(GameObject from, void (*call)(void*, GameObject), void* visitor) const {
    if (!from) return;
    IdStack<64> stack;
    stack.Push(from.id_);
    while (!stack.Empty()) {
        const std::uint32_t id = stack.Pop();
        call(visitor, Handle(id));
        // Read after the visitor returns, so children it adds to this object are walked too. The
        // visitor may request destruction but must not run ApplyDestructions, as waiting ids are
        // used unchecked.
        const auto& children = nodes_[id]->children;
        // Pushed last to first, so that for children 5, 6, 7 the next one popped is 5, followed by
        // everything below it before 6.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.Push(*it);
    }
}

GameObject Scene::Find(std::string_view name) const {
    // Wider than a walk's: labels are looked up by name as screens change, and the whole scene
    // is searched then.
    IdStack<256> stack;
    for (GameObject root : {WorldRoot(), CanvasRoot()}) {
        stack.Push(root.id_);
        // Only visible objects can be found, so hidden subtrees are skipped whole.
        while (!stack.Empty()) {
            const std::uint32_t id = stack.Pop();
            const Node& node = *nodes_[id];
            if (!node.active) continue;
            // The roots' own names never match, though their active flags do decide whether their
            // trees are searched.
            if (id != kWorldRoot && id != kCanvasRoot && node.name == name) return Handle(id);
            for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
                stack.Push(*it);
        }
    }
    return {};
}

std::vector<GameObject> Scene::FindAll(std::string_view name) const {
    std::vector<GameObject> all;
    for (GameObject root : {WorldRoot(), CanvasRoot()})
        Visit(root, [&](GameObject o) {
            if (o.id_ != kWorldRoot && o.id_ != kCanvasRoot && nodes_[o.id_]->name == name)
                all.push_back(o);
        });
    return all;
}

int Scene::CountDescendants(GameObject from) const {
    // Starts at -1 to cancel the visit to `from` itself. An empty handle gets no visit, and the -1
    // left over is returned as 0.
    int count = -1;
    Visit(from, [&](GameObject) { ++count; });
    return count < 0 ? 0 : count;
}

void Scene::RequestDestroy(const GameObject& object) {
    Node* node = Lookup(object.id_, object.generation_);
    // The flag keeps an object from being queued twice; requests for a root or an object already
    // gone are ignored.
    if (!node || object.id_ == kWorldRoot || object.id_ == kCanvasRoot || node->pendingDestroy)
        return;
    node->pendingDestroy = true;
    pending_.push_back(object.id_);
}

void Scene::ApplyDestructions() {
    // Both lists keep their storage from frame to frame.
    std::vector<std::uint32_t>& pending = destroying_;
    pending.clear();
    // Detaches this round's requests, so one made while objects are being freed waits in
    // `pending_` for the next call.
    pending.swap(pending_);
    for (std::uint32_t id : pending) {
        // If a parent and its child were both requested and the parent came first, the child's
        // slot is already null here.
        if (!nodes_[id] || !nodes_[id]->pendingDestroy) continue;  // gone with an ancestor
        Node& parent = *nodes_[nodes_[id]->parent];
        auto& siblings = parent.children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
        // Needs the node's `parent`, so it has to run before Free resets it.
        MarkChanged(nodes_[id]->parent, Reach::Below);
        std::vector<std::uint32_t>& doomed = doomed_;
        doomed.clear();
        // Ids are collected before any is freed, because the walk reads the child lists that Free
        // empties.
        Visit(Handle(id), [&](GameObject o) { doomed.push_back(o.id_); });
        for (std::uint32_t d : doomed)
            Free(d);
    }
    // Drops handles that no longer resolve, after all frees are done. An object that later reuses
    // such a slot is listed anew by AddAnimator.
    if (!pending.empty()) std::erase_if(animated_, [](const GameObject& o) { return !o; });
}

// A strict order, false for an object against itself, so it can serve as a sort comparison. Both
// must be present. It fills shared scratch lists despite being const, so calls on one scene must
// not overlap.
bool Scene::Precedes(const GameObject& a, const GameObject& b) const {
    // Each one's way up to its root, compared from the root down: where the ways part, the
    // earlier sibling's comes first, and an ancestor comes before what is below it.
    const auto up = [this](std::uint32_t id, std::vector<std::uint32_t>& way) {
        way.clear();
        for (; id != 0; id = nodes_[id]->parent)
            way.push_back(id);
    };
    up(a.id_, upA_);
    up(b.id_, upB_);
    auto ia = upA_.rbegin(), ib = upB_.rbegin();
    // Different roots mean different spaces, and the world comes first.
    if (*ia != *ib) return *ia == kWorldRoot;
    for (std::uint32_t parent = *ia;; parent = *ia) {
        ++ia;
        ++ib;
        // When `a` runs out first it is an ancestor of `b` and precedes it; when both end together
        // they are the same object.
        if (ia == upA_.rend()) return ib != upB_.rend();
        if (ib == upB_.rend()) return false;
        if (*ia == *ib) continue;
        // `parent` is the last node both ways share. For ways 1, 5, 9 and 1, 5, 8, 12 it is 5, and
        // the places of 9 and 8 among its children decide.
        const auto& siblings = nodes_[parent]->children;
        return std::find(siblings.begin(), siblings.end(), *ia) <
               std::find(siblings.begin(), siblings.end(), *ib);
    }
}

}  // namespace platform
