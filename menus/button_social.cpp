// The rating prompt, the invite, the daily result's share and the more-games button. Each press
// clicks at once; what leaves the game waits `ButtonSoundTime`, so the click is heard first.

#include "board/BoardController.h"
#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/NativeShareController.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

std::string ButtonController::InviteMessage() const {
    return "Let's play this Velmora game: \n " + Links.GameStorePage;
}

void ButtonController::RateUsButton() {
    GetRuntime().Prefs().SetInt(prefkeys::kRateUs, 1);
    Require(AudioController::_Instance).PlayShortClick();
    Invoke("RateUs", ButtonSoundTime);
}

void ButtonController::RateUs() {
    GetRuntime().Host().OpenLink(Links.GameStorePage);
    const platform::GameObject& prompt = menus::Registry().RateUsPopUp;
    if (!prompt || !prompt.ActiveInHierarchy()) return;
    // The press was heard already: close without a second click.
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    if (prefs.GetInt(prefkeys::kSound) != 0) {
        CloseRateUsDialog();
        return;
    }
    prefs.SetInt(prefkeys::kSound, 1);
    CloseRateUsDialog();
    prefs.SetInt(prefkeys::kSound, 0);
}

void ButtonController::CloseRateUsDialog() {
    Require(AudioController::_Instance).PlayShortClick();
    const platform::GameObject& prompt = menus::Registry().RateUsPopUp;
    if (prompt && prompt.ActiveInHierarchy()) prompt.SetActive(false);
}

void ButtonController::InviteYourFriends() {
    Require(AudioController::_Instance).PlayShortClick();
    CloseWellPlayedDialog();
    // Late enough for the picture to show the board without the dialog.
    Invoke("share", ButtonSoundTime);
}

void ButtonController::share() {
    Require(NativeShareController::_Instance).ShareScreenshotWithText(InviteMessage());
}

// The dialog stays: the result goes without a picture, which would show the day's solution to
// friends who have yet to play it.
void ButtonController::ShareDailyResult() {
    Require(AudioController::_Instance).PlayShortClick();
    dailyResultText_ = Require(BoardController::_Instance).ShareText();
    if (!dailyResultText_.empty()) Invoke("shareDailyResult", ButtonSoundTime);
}

void ButtonController::shareDailyResult() {
    Require(NativeShareController::_Instance).ShareText(dailyResultText_);
}

void ButtonController::MoreGamesButton() {
    Require(AudioController::_Instance).PlayShortClick();
    Invoke("GetMoreGames", ButtonSoundTime);
}

void ButtonController::GetMoreGames() {
    GetRuntime().Host().OpenLink(Links.MakerStorePage);
}
