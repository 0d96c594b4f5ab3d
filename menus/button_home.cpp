// Choosing a pack on the home screen: the pack's level-select screen on its first page, with
// every level button coloured by its mark, or the timed-mode setup page.

#include <string>

#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "platform/core/runtime.h"
#include "services/inks.h"
#include "services/marks.h"
#include "services/pref_keys.h"

using menus::Hide;
using menus::SetEnabled;
using menus::Show;
using platform::GameObject;

namespace {

// Sorts a chosen pack number into one of three screens: two pages of level buttons, three pages,
// or the timed setup for number 9. Packs of the same length share the same page objects, so
// SetLevelPack puts positions, visibility and turn buttons back to the first page whatever an
// earlier visit left. It also has the colouring methods read every level's mark from preferences,
// and ChangeColor paints each button from it.
constexpr platform::Color kUnsolvedColour{0.5f, 0.5f, 0.5f, 1};

constexpr platform::Vec3 kInView{0, 0, 0};
constexpr platform::Vec3 kParked{1080, 0, 0};

bool IsSixtyLevelPack(int pNo) {
    return pNo == 1 || pNo == 2 || pNo == 7 || pNo == 8;
}

// A level button's number within its page: its name from the seventh character on.
std::string NumberText(const GameObject& button) {
    // "Button12" gives "12". A name of six characters or fewer gives an empty string, which keeps
    // substr from being asked for a start past the end, where it would throw.
    const std::string& name = button.Name();
    return name.size() > 6 ? name.substr(6) : std::string();
}

}  // namespace

void ButtonController::SetLevelPack(int pNo) {
    const ObjectController& registry = menus::LeaveHome();
    if (IsSixtyLevelPack(pNo)) {
        Require(registry.CurrentLevelNo).SetLocalPosition(kInView);
        Require(registry.NextLevelNo).SetLocalPosition(kParked);
        // The pack number is passed along because the stored one still names the earlier pack
        // until the last line of this method.
        SetLevelColor(pNo);
        SetEnabled(registry.NextButtonHome60, true);
        SetEnabled(registry.PrevButtonHome60, false);
        Show(registry.CurrentLevelNo);
        Hide(registry.NextLevelNo);
        Show(registry.Level60);
    } else if (pNo == 9) {
        Show(registry.TimeTrack);
        platform::PreferenceStore& prefs = GetRuntime().Prefs();
        SetTimeTrackBoard(prefs.GetInt(prefkeys::kTimeTrackBoard));
        SetTimeTrackTime(prefs.GetInt(prefkeys::kTimeTrackTime));
    } else {
        Require(registry.PrevLevelNo1).SetLocalPosition(kInView);
        Require(registry.CurrentLevelNo1).SetLocalPosition(kParked);
        Require(registry.NextLevelNo1).SetLocalPosition(kParked);
        SetLevelColor90(pNo);
        SetEnabled(registry.NextButtonHome90, true);
        SetEnabled(registry.PrevButtonHome90, false);
        Show(registry.PrevLevelNo1);
        Hide(registry.CurrentLevelNo1);
        Hide(registry.NextLevelNo1);
        Show(registry.Level90);
    }
    // Written for the timed pack as well. ShowPageCaptions takes the heading of a level-select
    // screen from this value.
    GetRuntime().Prefs().SetInt(prefkeys::kPackNo, pNo);
}

void ButtonController::SetLevelColor(int packNo) {
    const ObjectController& registry = menus::Registry();
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const GameObject& first = Require(registry.CurrentLevelNo);
    for (int c = 0; c < first.ChildCount(); ++c) {
        GameObject b = first.Child(c);
        ChangeColor(b, prefs.GetInt(prefkeys::LevelMark(packNo, NumberText(b))));
    }
    const GameObject& second = Require(registry.NextLevelNo);
    for (int c = 0; c < second.ChildCount(); ++c) {
        GameObject b = second.Child(c);
        // Button names count from the start again on the second page, so its "Button7" stands for
        // level 37.
        int n = menus::LevelButtonNumber(NumberText(b), b) + 30;
        ChangeColor(b, prefs.GetInt(prefkeys::LevelMark(packNo, n)));
    }
}

void ButtonController::SetLevelColor90(int packNo) {
    const ObjectController& registry = menus::Registry();
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const GameObject& first = Require(registry.PrevLevelNo1);
    for (int c = 0; c < first.ChildCount(); ++c) {
        GameObject b = first.Child(c);
        ChangeColor(b, prefs.GetInt(prefkeys::LevelMark(packNo, NumberText(b))));
    }
    // The later pages differ only in how many levels come before them: "Button7" is level 37 on
    // the second and 67 on the third.
    const struct {
        const GameObject& page;
        int offset;
    } later[] = {{registry.CurrentLevelNo1, 30}, {registry.NextLevelNo1, 60}};
    for (const auto& [page, offset] : later) {
        const GameObject& p = Require(page);
        for (int c = 0; c < p.ChildCount(); ++c) {
            GameObject b = p.Child(c);
            int n = menus::LevelButtonNumber(NumberText(b), b) + offset;
            ChangeColor(b, prefs.GetInt(prefkeys::LevelMark(packNo, n)));
        }
    }
}

// Sets background and number on every call, marked or not, because the same button serves several
// packs and would otherwise keep the look of the last one.
void ButtonController::ChangeColor(const GameObject& go, int LevelStar) {
    go.GetImage().color = marks::ColorOf(LevelStar, kUnsolvedColour);
    // White numbers vanish into the marks' bright green and yellow.
    go.Text().color = marks::IsMark(LevelStar) ? inks::kDark : inks::kLight;
}
