/*
 * Advances a game frame by frame and calls into its code. Controller steps, button handlers,
 * delayed calls, tasks and animation events run through RunGuarded, so a missing object ends one
 * operation and not the frame. Due calls and tasks are moved to local lists before they run, so
 * the code they call can queue more without disturbing the walk. Invoke and waiting tasks both
 * measure from the same running clock. Clicks are resolved against a kept list of canvas
 * rectangles, rebuilt when the view or the canvas layout changes.
 */
#include "platform/core/runtime.h"

#include <algorithm>
#include <iostream>

#include "platform/core/key_focus.h"

namespace platform {

namespace {
// Due times are compared with a little slack so that N frames of dt reach N * dt exactly.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// The camera and canvas are built from the member screen_, not the parameter, so screen_ must stay
// declared before them in the class.
Runtime::Runtime(HostServices& host, PreferenceStore& prefs, DataFolder dataFolder, Screen screen)
    : host_(host),
      prefs_(prefs),
      data_(std::move(dataFolder)),
      screen_(screen),
      camera_(screen_),
      canvas_(screen_) {}

Runtime::~Runtime() = default;

// Stores the address, so the controller must stay in place while the runtime runs. Do not call
// this from a start or per-frame step: push_back may move the list being walked. A controller
// added after Start gets per-frame steps but no start step.
void Runtime::AddController(Controller& controller) {
    controller.runtime_ = this;
    controllers_.push_back(&controller);
}

Controller* Runtime::FindController(std::string_view className) const {
    for (Controller* c : controllers_)
        if (c->ClassName() == className) return c;
    return nullptr;
}

void Runtime::AddClip(AudioClip clip) {
    clips_.push_back(std::move(clip));
}

// The first clip of that name wins. The pointer holds only until the next AddClip, which may move
// the clips.
const AudioClip* Runtime::FindClip(std::string_view name) const {
    for (const AudioClip& clip : clips_)
        if (clip.name == name) return &clip;
    return nullptr;
}

void Runtime::PlayAudio(const GameObject& source) {
    const AudioSource& audio = source.Audio();
    const AudioClip* clip = FindClip(audio.clip);
    if (!clip) throw MissingObjectError("no audio clip named '" + audio.clip + "'");
    host_.PlayClip(*clip);
}

void Runtime::ReportMissing(std::string_view subject, std::string_view action,
                            const MissingObjectError& error) {
    std::cerr << "dotlink: " << subject << " " << action << " stopped: " << error.what() << "\n";
}

void Runtime::Start() {
    for (Controller* c : controllers_)
        RunGuarded(c->ClassName(), "start", [c] { c->Start(); });
    // Set last, so Started() is still false while the start steps run.
    started_ = true;
}

void Runtime::RunFrame(float deltaTime) {
    deltaTime_ = deltaTime;
    // Summed as a double to keep long sessions precise; everything due this frame is compared with
    // this new time.
    time_ += deltaTime;
    ++frameCount_;

    // Clicks and keys come before the controllers' steps, so those see what a button handler has
    // changed and only the keys that were not taken.
    RouteClicks();
    RouteFocusKeys();
    for (Controller* c : controllers_)
        RunGuarded(c->ClassName(), "per-frame step", [c] { c->Update(); });
    RunDelayedCalls();
    RunTasksDueBy(time_);
    RunAnimations();
    host_.Render(*this);
    // Before the captures are collected, so a capture requested by one of these tasks is still
    // made this frame.
    RunEndOfFrameTasks();
    std::vector<std::string> captures;
    captures.swap(captures_);
    for (const std::string& path : captures)
        if (!host_.CaptureScreen(*this, path))
            std::cerr << "dotlink: screen capture to " << path << " is not available\n";
    // Destruction waits until rendering, tasks and captures are done with the objects.
    scene_.ApplyDestructions();
    prefs_.EndOfFrame();

    // These last one frame: left set, a single press would be routed again in the next. The
    // pointer position stays.
    input_.pressedThisFrame = false;
    input_.releasedThisFrame = false;
    input_.backKey = false;
    input_.keys.clear();
    input_.namedKeys.clear();
}

// ---- UI ----

Rect Runtime::ScreenRectOf(const GameObject& object) const {
    Vec3 scale = object.WorldScale();
    if (object.GetSpace() == Space::Canvas) {
        Vec2 size = object.Size();
        float w = size.x * scale.x * canvas_.Scale();
        float h = size.y * scale.y * canvas_.Scale();
        Vec2 centre = canvas_.ToScreen(object.Position());
        // An object's position is its centre, while a Rect starts at its corner.
        return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    }
    Vec3 centre = camera_.WorldToScreenPoint(object.Position());
    // World units divided by units per pixel give pixels: a scale of 2 at 0.01 units per pixel is
    // 200 wide.
    float k = camera_.UnitsPerPixel();
    float w = scale.x / k, h = scale.y / k;
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

void Runtime::KeepHitTargets() const {
    const HitView view{screen_.width,           screen_.height,
                       camera_.position,        camera_.orthographicSize,
                       camera_.fixedWorldWidth, scene_.CanvasRoot().Changes().placed};
    // hitView_ starts empty and equals no view, so the first call always walks the canvas.
    if (hitView_ == view) return;
    hitView_ = view;
    hitTargets_.clear();
    // Hidden subtrees are skipped: walk by hand so a hidden parent prunes its children.
    std::vector<GameObject>& stack = buttonWalk_;
    stack.assign(1, scene_.CanvasRoot());
    while (!stack.empty()) {
        GameObject o = stack.back();
        stack.pop_back();
        if (!o.ActiveSelf()) continue;
        Vec2 size = o.Size();
        // An object without area is left out, but its children are still walked.
        if (size.x > 0 && size.y > 0) hitTargets_.push_back({o, ScreenRectOf(o)});
        // Pushed last to first, so that child 0 is popped first and the list runs parent, child 0
        // with its subtree, child 1.
        for (int i = o.ChildCount() - 1; i >= 0; --i)
            stack.push_back(o.Child(i));
    }
}

GameObject Runtime::ButtonAt(Vec2 point) const {
    KeepHitTargets();
    GameObject topmost;
    // There is no early exit: the last match in walk order counts as topmost.
    for (const HitTarget& t : hitTargets_) {
        const Image* image = t.object.ReadImage();
        if (((image && image->raycastTarget) || t.object.HasButton()) && t.rect.Contains(point))
            topmost = t.object;
    }
    // A hit on a picture inside a button climbs to that button. The nearest button decides: if it
    // is disabled, or there is none above, the click is swallowed and does not reach what lies
    // behind.
    for (GameObject o = topmost; o; o = o.Parent())
        if (const Button* button = o.ReadButton()) return button->enabled ? o : GameObject{};
    return {};
}

void Runtime::RouteClicks() {
    // The press is handled before the release, so both may arrive in one frame and still make a
    // click.
    if (input_.pressedThisFrame) pressedButton_ = ButtonAt(input_.position);
    if (!input_.releasedThisFrame) return;
    GameObject pressed = pressedButton_;
    // Forgotten on each release, whether or not it fires, so an old press cannot pair with a later
    // release.
    pressedButton_ = {};
    if (!pressed || ButtonAt(input_.position) != pressed) return;
    Click(pressed);
}

void Runtime::Click(const GameObject& pressed) {
    const Button& button = pressed.GetButton();
    if (!button.enabled || !button.onClick) return;
    // Copies: the handler may rebind or rename its own button while it runs.
    std::function<void()> onClick = button.onClick;
    // RunGuarded takes views, so the name has to outlive the handler.
    std::string name = pressed.Name();
    RunGuarded("button", name, onClick);
}

GameObject Runtime::FocusedButton() const {
    return Focusable(*this, focused_) ? focused_ : GameObject{};
}

void Runtime::RouteFocusKeys() {
    // A pointer press means the player has turned to the pointer. A focused button that is gone
    // from the screen is forgotten; one only disabled or covered for a while (the board sliding
    // to the next level) keeps the focus, without a ring, until it can be pressed again.
    if (input_.pressedThisFrame || (focused_ && !focused_.ActiveInHierarchy())) focused_ = {};
    if (input_.namedKeys.empty()) return;
    // Handlers run inside the loop and may read the input: the keys are walked from a copy.
    namedKeys_.swap(input_.namedKeys);
    input_.namedKeys.clear();
    // Keys act in order, so Tab and then Enter in one frame presses the newly focused button.
    // Those not taken go back in the same order.
    for (NamedKey key : namedKeys_)
        if (!TakeFocusKey(key)) input_.namedKeys.push_back(key);
    namedKeys_.clear();
}

// Returns true when the key is used up here; false leaves it in the input for the controllers.
bool Runtime::TakeFocusKey(NamedKey key) {
    switch (key) {
        case NamedKey::Tab:
        case NamedKey::ShiftTab:
            focused_ = NextFocus(*this, focused_, key == NamedKey::Tab);
            return true;
        case NamedKey::Space:
        case NamedKey::Enter:
            // Without a ring on screen the player expects the key on the board, and gets it.
            if (!FocusedButton()) {
                focused_ = {};
                return false;
            }
            Click(focused_);
            return true;
        case NamedKey::Left:
        case NamedKey::Right:
        case NamedKey::Up:
        case NamedKey::Down:
            // Arrows belong to the board's cursor: the focus goes back to it.
            focused_ = {};
            return false;
    }
    return false;
}

// ---- delayed calls and tasks ----

void Runtime::Invoke(Controller& controller, std::string operation, float seconds) {
    // A call with 0 seconds made in a per-frame step runs in the same frame; one made from a
    // delayed call waits for the next.
    delayed_.push_back({time_ + seconds, delayedOrder_++, &controller, std::move(operation)});
}

void Runtime::RunDelayedCalls() {
    auto isDue = [&](const DelayedCall& d) { return d.due <= time_ + kTimeSlack; };
    if (std::none_of(delayed_.begin(), delayed_.end(), isDue)) return;
    std::vector<DelayedCall> due;
    std::copy_if(delayed_.begin(), delayed_.end(), std::back_inserter(due), isDue);
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), isDue), delayed_.end());
    // std::sort does not keep equal elements in order, so calls due together are told apart by
    // when they were queued.
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const DelayedCall& d : due)
        RunGuarded(d.controller->ClassName(), d.operation,
                   [&] { CallByName(d.controller, d.controller->ClassName(), d.operation); });
}

// Runs the task at once up to its first wait; only the remainder is queued.
void Runtime::StartTask(Task task) {
    if (!task.Valid()) return;
    RunGuarded("resumable", "task", [&] { task.Resume(); });
    ScheduleTask(std::move(task));
}

void Runtime::ScheduleTask(Task task) {
    if (task.Done()) return;
    switch (task.Waiting()) {
        case Task::Wait::Seconds: {
            float seconds = task.WaitSeconds();
            // Measured from the current frame, not from the previous due time: with frames of
            // 0.02, a wait of 0.05 begun at 0 ends at 0.06, and the next one counts from there.
            secondsTasks_.push_back({time_ + seconds, std::move(task)});
            break;
        }
        case Task::Wait::EndOfFrame:
        // A task that names no wait is treated as waiting for the end of the frame.
        case Task::Wait::None:
            endOfFrameTasks_.push_back(std::move(task));
            break;
    }
}

void Runtime::RunTasksDueBy(double time) {
    // Collected before any is resumed, since a resumed task may start another, and growing
    // secondsTasks_ would invalidate the iterator.
    std::vector<Task> due;
    for (auto it = secondsTasks_.begin(); it != secondsTasks_.end();) {
        if (it->due <= time + kTimeSlack) {
            due.push_back(std::move(it->task));
            it = secondsTasks_.erase(it);
        } else {
            ++it;
        }
    }
    for (Task& task : due) {
        RunGuarded("resumable", "task", [&] { task.Resume(); });
        ScheduleTask(std::move(task));
    }
}

void Runtime::RunEndOfFrameTasks() {
    std::vector<Task> waiting;
    // Swapped out so that a task queued again lands in a fresh list and this loop ends.
    waiting.swap(endOfFrameTasks_);
    for (Task& task : waiting) {
        RunGuarded("resumable", "task", [&] { task.Resume(); });
        // A task that waits for the end of the frame again resumes at the next frame's end.
        ScheduleTask(std::move(task));
    }
}

void Runtime::RequestScreenCapture(std::string path) {
    captures_.push_back(std::move(path));
}

// ---- animations ----

void Runtime::RunAnimations() {
    // In hierarchy order, as one animator's events may act on another's object.
    animated_.clear();
    for (const GameObject& o : scene_.Animated())
        if (o && o.HasAnimator() && o.ActiveInHierarchy()) animated_.push_back(o);
    std::sort(animated_.begin(), animated_.end(),
              [this](const GameObject& a, const GameObject& b) { return scene_.Precedes(a, b); });
    for (const GameObject& o : animated_) {
        // Checked again because an event of an earlier animator may have hidden or destroyed this
        // object.
        if (!o || !o.ActiveInHierarchy()) continue;
        // The shared pointer keeps the animator alive through Step, even if one of its events
        // removes it from the object.
        std::shared_ptr<Animator> animator = o.SharedAnimator();
        if (!animator) continue;
        animator->Step(deltaTime_, o, [&](const AnimEvent& event) {
            RunGuarded(event.receiver, event.operation, [&] {
                CallByName(FindController(event.receiver), event.receiver, event.operation);
            });
        });
    }
}

// Delayed calls and animation events name the operation they run.
void Runtime::CallByName(Controller* controller, std::string_view className,
                         std::string_view operation) {
    // FindController gives null for an unknown receiver; throwing here lets RunGuarded report it
    // like any other missing object.
    if (!controller) throw MissingObjectError("no controller " + std::string(className));
    if (!controller->CallOperation(operation))
        throw MissingObjectError("no operation named '" + std::string(operation) + "'");
}

}  // namespace platform
