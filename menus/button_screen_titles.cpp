// Tells a screen reader which screen is up: its heading as shown, read afresh every frame like
// the page captions, so every way onto a screen (buttons, slides, the game's start) is covered.
#include <string>
#include <string_view>

#include "menus/ButtonController.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/pref_keys.h"

namespace {

struct TitledScreen {
    platform::GameObject ObjectController::*screen;
    const char* heading;  // the child label that names the screen, or null for `fixed`
    const char* fixed;
    // The board's heading names the level, which changes with the screen still up.
    bool headingChanges;
};

// Dialogs over a screen come before it: the first one shown is the screen in front.
constexpr TitledScreen kScreens[] = {
    {&ObjectController::RateUsPopUp, "Message", nullptr, false},
    {&ObjectController::BoardScene, "LevelText", nullptr, true},
    {&ObjectController::Level60, "Heading", nullptr, false},
    {&ObjectController::Level90, "Heading", nullptr, false},
    {&ObjectController::TimeTrack, "Heading", nullptr, false},
    {&ObjectController::Endless, "Heading", nullptr, false},
    {&ObjectController::Daily, "Heading", nullptr, false},
    {&ObjectController::Stats, "Heading", nullptr, false},
    {&ObjectController::HomeScene, nullptr, "Home", false},
};

// A view of the label's own text: read every frame, it is copied only when it changed.
std::string_view HeadingOf(const platform::GameObject& screen, const TitledScreen& titled) {
    if (!titled.heading) return titled.fixed;
    platform::GameObject label = screen.FindChild(titled.heading);
    return label && label.HasText() ? std::string_view(label.Text().text) : std::string_view();
}

}  // namespace

void ButtonController::AnnounceScreen() {
    const ObjectController* registry = ObjectController::_Instance;
    if (!registry) return;
    platform::Runtime& runtime = GetRuntime();
    for (const TitledScreen& titled : kScreens) {
        const platform::GameObject& screen = registry->*titled.screen;
        if (!screen || !screen.ActiveInHierarchy()) continue;
        const std::string_view heading = HeadingOf(screen, titled);
        // A timed run's heading is its clock: the screen is named once, not every second.
        const bool follows =
            titled.headingChanges && runtime.Prefs().GetInt(prefkeys::kTimeTrack) != 1;
        const bool changed =
            screen != announcedScreen_ || (follows && heading != announcedHeading_);
        announcedScreen_ = screen;
        if (heading != announcedHeading_) announcedHeading_.assign(heading);
        if (changed && !announcedHeading_.empty()) runtime.Host().Announce(announcedHeading_);
        return;
    }
    announcedScreen_ = {};
}
