// Turning the pages of the level-select screens: the old page slides out, 0.6 s later the new
// one slides in, and the page buttons come back 0.5 s after an animation ends.

#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "services/AudioController.h"

using menus::Parameter;
using menus::SetEnabled;
using menus::SetParameter;
using menus::Show;
using menus::Visible;

namespace {

// Runs each page turn in three steps: a press disables the turn buttons and starts the old page's
// slide, a delayed call shows the new page and starts its slide, and ResetLevelAnimation settles
// pages and brings the buttons back. No page number is stored; which page is visible, and whether
// its animation parameter is 0, is the whole state. In that parameter 1 and -1 slide a page out
// and 2 and -2 slide it in, negative when going forward. Delayed steps are named by string, so
// renaming a method means changing its Invoke call too.
constexpr float kSlideInDelay = 0.6f;
constexpr float kButtonsBackDelay = 0.5f;

void PlayShortClick() {
    Require(AudioController::_Instance).PlayShortClick();
}

void DisablePageButtons60(const ObjectController& registry) {
    SetEnabled(registry.NextButtonHome60, false);
    SetEnabled(registry.PrevButtonHome60, false);
}

void DisablePageButtons90(const ObjectController& registry) {
    SetEnabled(registry.NextButtonHome90, false);
    SetEnabled(registry.PrevButtonHome90, false);
}

// Returns a visible page that has moved to rest; the remembered value says whether it slid out
// (1 or -1), and a page that slid out is hidden. 0 when the page was not animating.
int SettlePage(const platform::GameObject& page, const char* parameter) {
    if (!Visible(page)) return 0;
    int value = Parameter(page, parameter);
    if (value == 0) return 0;
    // Back to 0 before anything else, since the turn methods that check this parameter ignore
    // presses while it is not 0.
    SetParameter(page, parameter, 0);
    if (value == 1 || value == -1) page.SetActive(false);
    return value;
}

}  // namespace

// ---- 60-level screen ----

void ButtonController::SetNextLevelNo() {
    PlayShortClick();
    const ObjectController& registry = menus::Registry();
    // Ignored when the second page is the one showing, or while this page is still sliding, so a
    // second press cannot queue another PrevNext.
    if (!Visible(registry.CurrentLevelNo) || Parameter(registry.CurrentLevelNo, "Curr") != 0)
        return;
    DisablePageButtons60(registry);
    SetParameter(registry.CurrentLevelNo, "Curr", -1);
    Invoke("PrevNext", kSlideInDelay);
}

void ButtonController::PrevNext() {
    const ObjectController& registry = menus::Registry();
    Show(registry.NextLevelNo);
    SetParameter(registry.NextLevelNo, "Next", -2);
}

void ButtonController::SetPrevLevelNo() {
    PlayShortClick();
    const ObjectController& registry = menus::Registry();
    if (!Visible(registry.NextLevelNo) || Parameter(registry.NextLevelNo, "Next") != 0) return;
    DisablePageButtons60(registry);
    SetParameter(registry.NextLevelNo, "Next", 1);
    Invoke("PrevCurrent", kSlideInDelay);
}

void ButtonController::PrevCurrent() {
    const ObjectController& registry = menus::Registry();
    Show(registry.CurrentLevelNo);
    SetParameter(registry.CurrentLevelNo, "Curr", 2);
}

void ButtonController::ResetLevelAnimation() {
    const ObjectController& registry = menus::Registry();
    // One entry point serves both screens, and the visible one decides which set of pages is
    // settled.
    if (Visible(registry.Level90)) {
        ResetLevelAnimation90();
        return;
    }
    SettlePage(registry.CurrentLevelNo, "Curr");
    SettlePage(registry.NextLevelNo, "Next");
    Invoke("ResetButton60", kButtonsBackDelay);
}

void ButtonController::ResetButton60() {
    const ObjectController& registry = menus::Registry();
    // With two pages only one direction is ever open. The other button stays disabled, as the turn
    // that led here left it.
    if (Visible(registry.NextLevelNo))
        SetEnabled(registry.PrevButtonHome60, true);
    else
        SetEnabled(registry.NextButtonHome60, true);
}

// ---- 90-level screen ----

void ButtonController::SetNextLevelNo90() {
    const ObjectController& registry = menus::Registry();
    // On the last page the press ends here without a click sound, unlike the 60-level screen,
    // which clicks first and checks afterwards.
    if (Visible(registry.NextLevelNo1)) return;
    PlayShortClick();
    bool first = Visible(registry.PrevLevelNo1);
    bool second = Visible(registry.CurrentLevelNo1);
    // Both pages are visible only while one is replacing the other, so the press is dropped until
    // the outgoing page has been hidden.
    if (first && second) return;
    // Here PrevLevelNo1 is page one, CurrentLevelNo1 page two and NextLevelNo1 page three,
    // whichever is in view.
    if (first) {
        DisablePageButtons90(registry);
        SetParameter(registry.PrevLevelNo1, "Prev", -1);
        Invoke("NextCurr90", kSlideInDelay);
    } else if (second && Parameter(registry.CurrentLevelNo1, "Curr") == 0) {
        DisablePageButtons90(registry);
        SetParameter(registry.CurrentLevelNo1, "Curr", -1);
        Invoke("PrevNext90", kSlideInDelay);
    }
}

void ButtonController::NextCurr90() {
    const ObjectController& registry = menus::Registry();
    Show(registry.CurrentLevelNo1);
    SetParameter(registry.CurrentLevelNo1, "Curr", -2);
}

void ButtonController::PrevNext90() {
    const ObjectController& registry = menus::Registry();
    Show(registry.NextLevelNo1);
    SetParameter(registry.NextLevelNo1, "Next", -2);
}

void ButtonController::SetPrevLevelNo90() {
    const ObjectController& registry = menus::Registry();
    if (Visible(registry.PrevLevelNo1)) return;
    PlayShortClick();
    bool third = Visible(registry.NextLevelNo1);
    bool second = Visible(registry.CurrentLevelNo1);
    if (third && second) return;
    // From page three the middle page comes back; from the middle page, page one does. The
    // outgoing page gets 1 in both cases.
    if (third) {
        DisablePageButtons90(registry);
        SetParameter(registry.NextLevelNo1, "Next", 1);
        Invoke("PrevCurrent90", kSlideInDelay);
    } else if (second) {
        DisablePageButtons90(registry);
        SetParameter(registry.CurrentLevelNo1, "Curr", 1);
        Invoke("PrevPrev90", kSlideInDelay);
    }
}

void ButtonController::PrevCurrent90() {
    const ObjectController& registry = menus::Registry();
    Show(registry.CurrentLevelNo1);
    SetParameter(registry.CurrentLevelNo1, "Curr", 2);
}

void ButtonController::PrevPrev90() {
    const ObjectController& registry = menus::Registry();
    Show(registry.PrevLevelNo1);
    SetParameter(registry.PrevLevelNo1, "Prev", 2);
}

void ButtonController::ResetLevelAnimation90() {
    const ObjectController& registry = menus::Registry();
    // Kept because SettlePage clears the parameter. A result of 2 or -2 means the middle page has
    // just slid in and stays visible, 1 or -1 that it is now hidden, and 0 that it was not moving;
    // only the first case sets its position.
    int middle = SettlePage(registry.CurrentLevelNo1, "Curr");
    // The middle page's resting state holds it in view while it is shown.
    if (middle != 0 && middle != 1 && middle != -1)
        registry.CurrentLevelNo1.SetLocalPosition({1080, 0, 0});
    SettlePage(registry.PrevLevelNo1, "Prev");
    SettlePage(registry.NextLevelNo1, "Next");
    Invoke("Reset90", kButtonsBackDelay);
}

void ButtonController::Reset90() {
    const ObjectController& registry = menus::Registry();
    // Two separate checks, because the middle page has neighbours on both sides and gets both
    // buttons, while page one gets only next and page three only previous.
    if (!Visible(registry.NextLevelNo1)) SetEnabled(registry.NextButtonHome90, true);
    if (!Visible(registry.PrevLevelNo1)) SetEnabled(registry.PrevButtonHome90, true);
}
