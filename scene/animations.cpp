#include "scene/animations.h"

#include <string>
#include <vector>

#include "menus/ButtonController.h"
#include "services/pref_keys.h"

namespace scene {

namespace {

using platform::AnimClip;
using platform::AnimEvent;
using platform::AnimState;
using platform::GameObject;
using platform::MoveTrack;
using platform::Vec3;

// Quick enough not to keep the player waiting, long enough to read as a movement.
constexpr float kSlideSeconds = 0.33f;
constexpr float kPageWidth = 1080;
// One pass of the drifting lines across the home screen.
constexpr float kDriftSeconds = 9.0f;
constexpr float kDriftDistance = 2800;

using Position = std::function<Vec3()>;
using Jump = std::function<bool()>;

// Reduced motion: every slide and drift shows its end at once, read as each step plays so the
// switch takes effect on the next slide.
Jump WhenMotionReduced(platform::Runtime& runtime) {
    return [&runtime] { return runtime.Prefs().GetInt(prefkeys::kReducedMotion) == 1; };
}

Position At(Vec3 v) {
    return [v] { return v; };
}

AnimEvent Call(const char* operation, float time = kSlideSeconds) {
    return {time, ButtonController::kClassName, operation};
}

// A slide of the animator's own object from `from` (empty: where it is) to `to`, easing out,
// with `events` when it arrives.
AnimState Slide(std::string name, const char* parameter, int value, Position from, Position to,
                std::vector<AnimEvent> events, Jump jump) {
    MoveTrack track;
    track.from = std::move(from);
    track.to = std::move(to);
    track.easeOut = true;
    track.jump = std::move(jump);
    AnimClip clip;
    clip.duration = kSlideSeconds;
    clip.tracks.push_back(std::move(track));
    clip.events = std::move(events);
    return {std::move(name), parameter, value, std::move(clip)};
}

// A state that keeps the animator's object at `at`.
AnimState Hold(std::string name, const char* parameter, int value, Vec3 at) {
    AnimState state{std::move(name), parameter, value, {}};
    MoveTrack hold;
    hold.to = At(at);
    state.clip.tracks.push_back(std::move(hold));
    return state;
}

// Out to one screen width beside the view, and back in from where the next level was drawn.
void AddBoardSlide(platform::Runtime& runtime, const GameObject& board) {
    // World x of the screen's right edge, times two: one screen width, for the screen of now.
    auto screenWidth = [&runtime] {
        float w = static_cast<float>(runtime.GetScreen().width);
        return 2 * runtime.MainCamera().ScreenToWorldPoint({w, 0, 0}).x;
    };
    Position left = [screenWidth] { return Vec3{-screenWidth(), 0, 0}; };
    Position right = [screenWidth] { return Vec3{screenWidth(), 0, 0}; };
    platform::Animator& animator = board.GetAnimator();
    const Jump jump = WhenMotionReduced(runtime);
    animator.AddState(Slide("Leave for next", "Level", 3, {}, left,
                            {Call("NextLevelAnimationEnd"), Call("NextLevel")}, jump));
    animator.AddState(Slide("Next in", "Level", 2, {}, At({}), {Call("ResetAnimation")}, jump));
    animator.AddState(Slide("Leave for previous", "Level", -3, {}, right,
                            {Call("PrevLevelAnimationEnd"), Call("PrevLevel")}, jump));
    animator.AddState(
        Slide("Previous in", "Level", -2, {}, At({}), {Call("ResetAnimation")}, jump));
    // No pose at rest: a slide cut short ("Play again", leaving the screen) leaves the board
    // where it was, and the level drawn then is placed in the world, so it shows in place.
}

// Going forward pages move to the left, going back to the right; a page slides in from the
// side it lies on.
void AddPageSlides(const GameObject& page, const char* parameter, const Jump& jump) {
    platform::Animator& animator = page.GetAnimator();
    const Vec3 left{-kPageWidth, 0, 0}, right{kPageWidth, 0, 0};
    auto reset = [] { return std::vector<AnimEvent>{Call("ResetLevelAnimation")}; };
    animator.AddState(Slide("Out forward", parameter, -1, {}, At(left), reset(), jump));
    animator.AddState(Slide("In forward", parameter, -2, At(right), At({}), reset(), jump));
    animator.AddState(Slide("Out back", parameter, 1, {}, At(right), reset(), jump));
    animator.AddState(Slide("In back", parameter, 2, At(left), At({}), reset(), jump));
}

// The middle page is parked each time its slide-in settles, so its resting state keeps it in
// view while it is shown.
void AddMiddlePageRest(const GameObject& page, const char* parameter) {
    page.GetAnimator().AddState(Hold("In view", parameter, 0, {}));
}

// The four lines drift across the home screen without end; every pass starts with new colours
// and places. With motion reduced they stand at the end of their pass, off the screen.
void AddLineDrift(const ObjectController& registry, const Jump& jump) {
    GameObject falling = registry.AL1.Parent();
    GameObject crossing = registry.AL3.Parent();
    GameObject frame = falling.Parent();
    AnimClip clip;
    clip.duration = kDriftSeconds;
    clip.loop = true;
    for (const auto& [object, to] : {std::pair{falling, Vec3{0, -kDriftDistance, 0}},
                                     std::pair{crossing, Vec3{kDriftDistance, 0, 0}}}) {
        // Older compilers cannot capture a structured binding in a lambda.
        GameObject carrier = object;
        MoveTrack track;
        track.target = [carrier] { return carrier; };
        track.from = At({});
        track.to = At(to);
        track.jump = jump;
        clip.tracks.push_back(std::move(track));
    }
    clip.events.push_back(Call("ChangeAniamtionLineColor", 0));
    platform::Animator& animator = frame.AddAnimator();
    animator.AddParameter("Drift");
    animator.AddState({"Drift", "Drift", 0, std::move(clip)});
}

}  // namespace

void AddAnimations(platform::Runtime& runtime, ObjectController& registry) {
    AddBoardSlide(runtime, registry.BoardObject);
    const struct {
        const GameObject& page;
        const char* parameter;
    } pages[] = {{registry.CurrentLevelNo, "Curr"},
                 {registry.NextLevelNo, "Next"},
                 {registry.PrevLevelNo1, "Prev"},
                 {registry.CurrentLevelNo1, "Curr"},
                 {registry.NextLevelNo1, "Next"}};
    const Jump jump = WhenMotionReduced(runtime);
    for (const auto& [page, parameter] : pages)
        AddPageSlides(page, parameter, jump);
    AddMiddlePageRest(registry.CurrentLevelNo1, "Curr");
    AddLineDrift(registry, jump);
}

}  // namespace scene
