// The board screen while a level is on it: opening a level from its button, the slide to the
// next or previous level of the pack, playing again, the result dialog's close and the
// number-label toggle.

#include <string>

#include "board/BoardController.h"
#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/pref_keys.h"

using menus::Hide;
using menus::SetEnabled;
using menus::Show;

namespace {

constexpr float kBoardButtonsBackDelay = 0.5f;

// Values of the board's slide parameter "Level".
constexpr int kAtRest = 0;
// A step forward takes "Level" through 0, 3, 2, 0, set by StartLevelSlide, NextLevel and
// ResetAnimation in turn. A step back takes it through 0, -3, -2, 0, with PrevLevel in the middle.
constexpr int kLeavingForNext = 3;
constexpr int kNextComingIn = 2;
constexpr int kLeavingForPrev = -3;
constexpr int kPrevComingIn = -2;

// Stored levels whose arrival by a slide asks for a rating.
bool AsksForRating(int level) {
    return level == 9 || level == 18;
}

platform::Animator& BoardSlide() {
    return Require(menus::Registry().BoardObject).GetAnimator();
}

}  // namespace

void ButtonController::LoadLevel(const platform::GameObject& go) {
    Require(AudioController::_Instance).PlayButtonClick();
    OpenPackLevel(menus::LevelButtonNumber(go.Text().text, go));
}

// Display level `n` of the pack "PackNo" names, on the board screen, from whatever screen is up.
void ButtonController::OpenPackLevel(int n) {
    const ObjectController& registry = menus::Registry();
    menus::RestartTitle(registry);
    Hide(registry.HomeScene);
    Hide(registry.Level60);
    Hide(registry.Level90);
    Hide(registry.TimeTrack);
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    // Must be cleared before SetPlayAgain runs below, which loads a timed board while this flag is
    // 1.
    prefs.SetInt(prefkeys::kTimeTrack, 0);
    prefs.SetInt(prefkeys::kPause, 0);
    Show(registry.BoardObject);
    Show(registry.BoardScene);
    prefs.SetInt(prefkeys::kDisplayLevelNo, n);
    LevelController& levels = Require(LevelController::_Instance);
    // The pack number is read here but not set, so kPackNo must already name the right pack when
    // this is called.
    levels.SetLevel(levels.GetOriginalLevelNo(prefs.GetInt(prefkeys::kPackNo), n));
    levels.LoadLevel();
    // Called for its resets: it puts the slide to rest, closes the result dialog and sets the next
    // and previous buttons. The wrapper is there for its two short clicks, its own and the one in
    // CloseWellPlayedDialog.
    prefkeys::WithSoundSilenced(prefs, [this] { SetPlayAgain(); });
    Show(registry.NextButtonBoard);
    Show(registry.PrevButtonBoard);
    Hide(registry.PlayPause);
    SetBoardButton();
}

void ButtonController::SetNextLevel() {
    StartLevelSlide(kLeavingForNext);
}

void ButtonController::SetPrevLevel() {
    StartLevelSlide(kLeavingForPrev);
}

// The next and previous steps differ only in the direction the board leaves.
void ButtonController::StartLevelSlide(int leaving) {
    // Drops a press while a slide is under way, so one slide can't be turned into another halfway.
    if (BoardSlide().GetInteger("Level") != kAtRest) return;
    const ObjectController& registry = menus::Registry();
    // Both stay disabled until ResetButton runs, which is some time after the slide itself has
    // come to rest.
    SetEnabled(registry.NextButtonBoard, false);
    SetEnabled(registry.PrevButtonBoard, false);
    Require(AudioController::_Instance).PlayShortClick();
    CloseWellPlayedDialog();
    BoardSlide().SetInteger("Level", leaving);
}

void ButtonController::CutLevelSlide() {
    // Doesn't touch the next and previous buttons, which the slide's start disabled; OpenPackLevel
    // sets them again by way of SetPlayAgain.
    BoardSlide().SetInteger("Level", kAtRest);
}

// Changes the level only. The slide's own parameter moves on separately, in NextLevel.
void ButtonController::NextLevelAnimationEnd() {
    Require(LevelController::_Instance).SetNextLevel();
}

void ButtonController::PrevLevelAnimationEnd() {
    Require(LevelController::_Instance).SetPrevLevel();
}

void ButtonController::NextLevel() {
    BoardSlide().SetInteger("Level", kNextComingIn);
}

void ButtonController::PrevLevel() {
    BoardSlide().SetInteger("Level", kPrevComingIn);
}

// Ends a slide. The rating popup is tied to this path, so opening or replaying level 9 or 18
// without a slide doesn't bring it up, and neither does a slide once kRateUs is no longer 0.
void ButtonController::ResetAnimation() {
    const ObjectController& registry = menus::Registry();
    if (AsksForRating(Require(LevelController::_Instance).GetLevelNo()) &&
        GetRuntime().Prefs().GetInt(prefkeys::kRateUs) == 0)
        Show(registry.RateUsPopUp);
    BoardSlide().SetInteger("Level", kAtRest);
    // Looked up by name among the operations the constructor registers, so the two strings must
    // stay the same.
    Invoke("ResetButton", kBoardButtonsBackDelay);
}

// Asks the level controller about each direction instead of enabling both, so a button stays
// disabled when there is no step to offer that way.
void ButtonController::ResetButton() {
    const ObjectController& registry = menus::Registry();
    const LevelController& levels = Require(LevelController::_Instance);
    SetEnabled(registry.NextButtonBoard, levels.OffersNextLevel());
    SetEnabled(registry.PrevButtonBoard, levels.OffersPrevLevel());
}

void ButtonController::SetPlayAgain() {
    Require(AudioController::_Instance).PlayShortClick();
    // Forced to rest before the level is loaded, in case a slide was still under way.
    BoardSlide().SetInteger("Level", kAtRest);
    CloseWellPlayedDialog();
    LevelController& levels = Require(LevelController::_Instance);
    if (GetRuntime().Prefs().GetInt(prefkeys::kTimeTrack) == 1)
        levels.LoadTimeTrack();
    else
        levels.LoadLevel();
    // Called directly, without the delay ResetAnimation uses, as no slide has to finish first.
    ResetButton();
}

// Also runs when no dialog is up, from StartLevelSlide and SetPlayAgain. The click and the board's
// resume happen every time; only the hiding depends on the dialog.
void ButtonController::CloseWellPlayedDialog() {
    Require(AudioController::_Instance).PlayShortClick();
    Require(BoardController::_Instance).ResumeAfterResult();
    const platform::GameObject& dialog = menus::Registry().WellPlayed;
    // The handle is tested first, so an empty one is never asked whether it is active.
    if (dialog && dialog.ActiveInHierarchy()) dialog.SetActive(false);
}

void ButtonController::ChangeColorLabel() {
    Require(AudioController::_Instance).PlayButtonClick();
    // Neither redraw below is passed the new state, so the flag has to be stored before they run.
    prefkeys::ToggleFlag(GetRuntime().Prefs(), prefkeys::kColorLabel);
    SetColorLabelSprite();
    Require(BoardController::_Instance).DrawAllColorLabels();
}
