#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/audio.h"
#include "platform/core/camera.h"
#include "platform/core/controller.h"
#include "platform/core/data_folder.h"
#include "platform/core/host.h"
#include "platform/core/input.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"

namespace platform {

// Drives the game: owns the scene, camera, canvas and input of one screen, runs the
// controllers' start steps once and then frames, in this order:
//   1. input: the host has filled `Input()`; UI clicks are routed (press picks the topmost
//      visible, enabled button under the pointer; release over the same button fires it), then
//      the focus keys (Tab and Shift+Tab move the focus over the buttons, Space or Enter press
//      the focused one; an arrow or a pointer press drops the focus); the other named keys are
//      left in `Input()` for the controllers
//   2. per-frame steps of the controllers, in the order they were added
//   3. delayed calls that are due, then tasks whose wait in seconds is over
//   4. animations, and the events they pass
//   5. render
//   6. tasks waiting for the end of the frame, then screen captures requested this frame
//   7. deferred destruction of scene objects
//   8. the preference store's end-of-frame write
// A MissingObjectError raised by any operation abandons that operation only and is reported
// on standard error.
class Runtime {
public:
    Runtime(HostServices& host, PreferenceStore& prefs, DataFolder dataFolder, Screen screen);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Scene& GetScene() { return scene_; }
    const Scene& GetScene() const { return scene_; }
    Camera& MainCamera() { return camera_; }
    const Camera& MainCamera() const { return camera_; }
    const Canvas& GetCanvas() const { return canvas_; }
    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }
    InputState& Input() { return input_; }
    const InputState& Input() const { return input_; }
    PreferenceStore& Prefs() { return prefs_; }
    HostServices& Host() { return host_; }
    const DataFolder& Data() const { return data_; }

    float Time() const { return static_cast<float>(time_); }
    float DeltaTime() const { return deltaTime_; }
    long FrameCount() const { return frameCount_; }

    // Controllers start in the order added. The runtime does not own them, and they must not
    // be used after it is gone.
    void AddController(Controller& controller);
    Controller* FindController(std::string_view className) const;

    void AddClip(AudioClip clip);
    const AudioClip* FindClip(std::string_view name) const;
    // Plays the clip of the object's audio source (raises MissingObjectError without one).
    void PlayAudio(const GameObject& source);

    void Start();
    void RunFrame(float deltaTime);
    bool Started() const { return started_; }

    void Invoke(Controller& controller, std::string operation, float seconds);
    void StartTask(Task task);
    void RequestScreenCapture(std::string path);
    Random MakeRandom() { return Random(host_.NextRandomSeed()); }

    // Screen rectangle of a canvas object (its size around its position), or for a world
    // object the screen square of its scale around its position.
    Rect ScreenRectOf(const GameObject& object) const;
    // The button a click at this point would reach, or an empty handle.
    GameObject ButtonAt(Vec2 screenPoint) const;
    // The button Tab last moved to while it can be pressed (drawn with a ring), or an empty
    // handle.
    GameObject FocusedButton() const;

    // Runs `operation`; a MissingObjectError abandons it and is reported on standard error as
    // "<subject> <action> stopped". The message is only built when something fails.
    template <class Operation>
    void RunGuarded(std::string_view subject, std::string_view action, Operation&& operation) {
        try {
            operation();
        } catch (const MissingObjectError& error) {
            ReportMissing(subject, action, error);
        }
    }

private:
    struct DelayedCall {
        double due;
        long order;
        Controller* controller;
        std::string operation;
    };
    struct WaitingTask {
        double due;
        Task task;
    };

    static void ReportMissing(std::string_view subject, std::string_view action,
                              const MissingObjectError& error);
    static void CallByName(Controller* controller, std::string_view className,
                           std::string_view operation);
    void RouteClicks();
    void RouteFocusKeys();
    bool TakeFocusKey(NamedKey key);
    void Click(const GameObject& button);
    void RunDelayedCalls();
    void RunAnimations();
    void ScheduleTask(Task task);
    void RunTasksDueBy(double time);
    void RunEndOfFrameTasks();

    // ButtonAt's candidates: every shown canvas object with an area, in walk order, with its
    // screen rectangle. A held pointer asks every frame, and a walk of the whole canvas cost a
    // dragging frame a tenth of its time: they are found again only when something on the
    // canvas moved, resized, showed, hid, came or went (ChangeStamps::placed), or the view
    // changed. Whether each takes the pointer is read afresh.
    struct HitTarget {
        GameObject object;
        Rect rect;
    };
    struct HitView {
        int width = 0, height = 0;
        Vec3 camera;
        float orthographicSize = 0, fixedWorldWidth = 0;
        std::uint64_t placed = 0;
        friend bool operator==(const HitView&, const HitView&) = default;
    };
    void KeepHitTargets() const;
    mutable std::vector<HitTarget> hitTargets_;
    mutable std::optional<HitView> hitView_;
    mutable std::vector<GameObject> buttonWalk_;  // the walk that finds them, kept

    HostServices& host_;
    PreferenceStore& prefs_;
    DataFolder data_;
    Screen screen_;
    Camera camera_;
    Canvas canvas_;
    Scene scene_;
    InputState input_;
    std::vector<Controller*> controllers_;
    std::vector<AudioClip> clips_;
    std::vector<DelayedCall> delayed_;
    long delayedOrder_ = 0;
    std::vector<WaitingTask> secondsTasks_;
    std::vector<Task> endOfFrameTasks_;
    std::vector<std::string> captures_;
    GameObject pressedButton_;
    GameObject focused_;
    std::vector<NamedKey> namedKeys_;   // reused every frame
    std::vector<GameObject> animated_;  // reused every frame
    double time_ = 0;
    float deltaTime_ = 0;
    long frameCount_ = 0;
    bool started_ = false;
};

}  // namespace platform
