#include "platform/core/animator.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace platform {

namespace {
// Times summed from frame steps land a hair off the times a clip names.
constexpr double kTimeSlack = 1e-6;
}  // namespace

int Animator::GetInteger(std::string_view parameter) const {
    auto it = parameters_.find(parameter);
    return it == parameters_.end() ? 0 : it->second;
}

void Animator::SetInteger(std::string_view parameter, int value) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end())
        parameters_.emplace(std::string(parameter), value);
    else
        it->second = value;
}

void Animator::AddParameter(std::string parameter, int value) {
    parameters_.insert_or_assign(std::move(parameter), value);
}

bool Animator::HasParameter(std::string_view parameter) const {
    return parameters_.find(parameter) != parameters_.end();
}

void Animator::AddState(AnimState state) {
    states_.push_back(std::move(state));
}

int Animator::SelectState() const {
    for (int i = 0; i < static_cast<int>(states_.size()); ++i)
        if (GetInteger(states_[i].parameter) == states_[i].value) return i;
    return -1;
}

static GameObject TrackTarget(const MoveTrack& track, const GameObject& self) {
    return track.target ? track.target() : self;
}

void Animator::Apply(const GameObject& self) {
    const AnimClip& clip = states_[current_].clip;
    float t =
        clip.duration > 0 ? static_cast<float>(std::clamp(time_ / clip.duration, 0.0, 1.0)) : 1.0f;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const MoveTrack& track = clip.tracks[i];
        GameObject target = TrackTarget(track, self);
        if (!target) continue;
        Vec3 to = track.to ? track.to() : starts_[i];
        const bool jump = track.jump && track.jump();
        float progress = jump ? 1.0f : track.easeOut ? t * (2 - t) : t;
        target.SetLocalPosition(Lerp(starts_[i], to, progress));
    }
}

void Animator::Step(float dt, const GameObject& self,
                    const std::function<void(const AnimEvent&)>& fireEvent) {
    StepOnce(dt, self, fireEvent);
    // A parameter that an event changed takes effect at once, so that the frame is drawn in the
    // new state's pose rather than one frame late.
    if (SelectState() != current_) StepOnce(0, self, fireEvent);
}

void Animator::StepOnce(float dt, const GameObject& self,
                        const std::function<void(const AnimEvent&)>& fireEvent) {
    int wanted = SelectState();
    if (wanted != current_) {
        current_ = wanted;
        time_ = 0;
        started_ = false;
    }
    if (current_ < 0) return;
    AnimState& state = states_[current_];
    double before = time_;
    if (!started_) {
        started_ = true;
        starts_.clear();
        for (const MoveTrack& track : state.clip.tracks) {
            GameObject target = TrackTarget(track, self);
            starts_.push_back(track.from ? track.from() : target ? target.LocalPosition() : Vec3{});
        }
        before = -1;  // events at time 0 fire on the first step
    }
    // The step that enters a state plays its first frame too, as a delayed call of the same
    // length would count it.
    time_ += dt;
    Apply(self);
    // Copies, in time order: an event may change this animator's parameters or states. They go
    // into the last step's copies, whose strings keep their storage; an event that steps this
    // animator again finds the list taken and makes its own.
    std::vector<AnimEvent> passed;
    passed.swap(passed_);
    std::size_t count = 0;
    for (const AnimEvent& event : state.clip.events) {
        if (event.time <= before + kTimeSlack || event.time > time_ + kTimeSlack) continue;
        if (count < passed.size())
            passed[count] = event;
        else
            passed.push_back(event);
        // Stable insertion: a step passes a few events at most.
        for (std::size_t i = count++; i > 0 && passed[i].time < passed[i - 1].time; --i)
            std::swap(passed[i], passed[i - 1]);
    }
    // The next step enters the clip again: fresh start positions, events from time 0.
    if (state.clip.loop && time_ + kTimeSlack >= state.clip.duration) {
        time_ = 0;
        started_ = false;
    }
    for (std::size_t i = 0; i < count; ++i)
        fireEvent(passed[i]);
    if (passed.capacity() > passed_.capacity()) passed_.swap(passed);
}

}  // namespace platform
