#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class GameObject;

// Moves one object's local position over a clip. `from` may be empty: the position the object
// has when the clip starts. Both ends are functions so that a clip can follow the screen size.
struct MoveTrack {
    std::function<GameObject()> target;  // empty: the animator's own object
    std::function<Vec3()> from;
    std::function<Vec3()> to;
    // Decelerates towards `to` (quadratic) instead of moving at a constant speed.
    bool easeOut = false;
    // Answering true: the object stands at `to` from the clip's first step. The clip keeps its
    // length and its events, so what waits for it waits as long; only the movement is gone.
    std::function<bool()> jump = nullptr;
};

// Calls operation `operation` of the controller registered under `receiver` when the clip
// reaches `time` seconds.
struct AnimEvent {
    float time = 0;
    std::string receiver;
    std::string operation;
};

struct AnimClip {
    float duration = 0;
    std::vector<MoveTrack> tracks;
    std::vector<AnimEvent> events;
    // Starts again from its beginning once it ends, as if the state were entered anew.
    bool loop = false;
};

// A state is entered when integer parameter `parameter` equals `value`; its clip plays once and
// its end pose is held while the state lasts. With no matching state the animator rests and
// moves nothing.
struct AnimState {
    std::string name;
    std::string parameter;
    int value = 0;
    AnimClip clip;
};

class Animator {
public:
    int GetInteger(std::string_view parameter) const;
    void SetInteger(std::string_view parameter, int value);
    void AddParameter(std::string parameter, int value = 0);
    bool HasParameter(std::string_view parameter) const;

    void AddState(AnimState state);
    const std::vector<AnimState>& States() const { return states_; }
    // The state now playing, or nullptr at rest.
    const AnimState* Current() const { return current_ < 0 ? nullptr : &states_[current_]; }
    float StateTime() const { return static_cast<float>(time_); }

    // One animation step for the animator on `self`: picks the state the parameters select,
    // moves the tracks and reports every event passed in this step, in time order. When the
    // events change the selected state, the new state is entered in the same step.
    void Step(float dt, const GameObject& self,
              const std::function<void(const AnimEvent&)>& fireEvent);

private:
    int SelectState() const;
    void StepOnce(float dt, const GameObject& self,
                  const std::function<void(const AnimEvent&)>& fireEvent);
    void Apply(const GameObject& self);

    std::map<std::string, int, std::less<>> parameters_;
    std::vector<AnimState> states_;
    int current_ = -1;
    double time_ = 0;  // summed in double so that a clip ends on the frame its length says
    bool started_ = false;
    std::vector<Vec3> starts_;
    std::vector<AnimEvent> passed_;  // the last step's passed events, for their storage
};

}  // namespace platform
