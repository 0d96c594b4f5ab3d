/*
 * Sets up the menu controller and brings up the home screen with each pack's progress. The
 * constructor fills the pack texts and registers the operations that delayed calls and animation
 * events reach by name; Start then publishes the instance. SetHome hides the other screens, brings
 * the board's slide to rest and recounts the marks in the preferences before it shows the home
 * scene.
 */
#include "menus/ButtonController.h"

#include <utility>

#include "levels/table/pack_levels.h"
#include "levels/table/packs.h"
#include "menus/button_support.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/marks.h"
#include "services/pref_keys.h"

ButtonController* ButtonController::_Instance = nullptr;

ButtonController::ButtonController()
    : Controller(kClassName),
      RandomColors{{{0.25f, 0.86f, 0.25f, 0.137f},
                    {0.86f, 0.698f, 0.25f, 0.137f},
                    {0.25f, 0.698f, 0.698f, 0.137f},
                    {0.686f, 0.686f, 0.314f, 0.137f},
                    {0.86f, 0.25f, 0.25f, 0.137f},
                    {0.25f, 0.25f, 0.86f, 0.137f},
                    {0.86f, 0.314f, 0.25f, 0.137f},
                    {0.314f, 0.314f, 0.25f, 0.137f}}} {
    for (std::size_t i = 0; i < levels::kPacks.size(); ++i) {
        // SetPackLevelComplete finds a pack's home tile by comparing its name with this text, so
        // the name in kPacks and the tile's name in the scene have to change together.
        HomePackName[i] = std::string(levels::kPacks[i].name);
        HomePackAbout[i] = levels::AboutPack(static_cast<int>(i) + 1);
    }
    // Reached by name: delayed calls of the page turns, the board and social buttons, and the
    // events of the scene's animations.
    const std::pair<const char*, void (ButtonController::*)()> byName[] = {
        {"PrevNext", &ButtonController::PrevNext},
        {"PrevCurrent", &ButtonController::PrevCurrent},
        {"ResetLevelAnimation", &ButtonController::ResetLevelAnimation},
        {"ResetButton60", &ButtonController::ResetButton60},
        {"NextCurr90", &ButtonController::NextCurr90},
        {"PrevNext90", &ButtonController::PrevNext90},
        {"PrevCurrent90", &ButtonController::PrevCurrent90},
        {"PrevPrev90", &ButtonController::PrevPrev90},
        {"ResetLevelAnimation90", &ButtonController::ResetLevelAnimation90},
        {"Reset90", &ButtonController::Reset90},
        {"NextLevelAnimationEnd", &ButtonController::NextLevelAnimationEnd},
        {"PrevLevelAnimationEnd", &ButtonController::PrevLevelAnimationEnd},
        {"NextLevel", &ButtonController::NextLevel},
        {"PrevLevel", &ButtonController::PrevLevel},
        {"ResetAnimation", &ButtonController::ResetAnimation},
        {"ResetButton", &ButtonController::ResetButton},
        {"ChangeAniamtionLineColor", &ButtonController::ChangeAniamtionLineColor},
        {"RateUs", &ButtonController::RateUs},
        {"share", &ButtonController::share},
        {"shareDailyResult", &ButtonController::shareDailyResult},
        {"GetMoreGames", &ButtonController::GetMoreGames},
    };
    // The strings must match what callers pass, such as "ResetButton" in ResetAnimation's Invoke;
    // the compiler can't catch a mismatch. Each lambda keeps its own copy of the member pointer,
    // so it doesn't depend on the local table.
    for (const auto& entry : byName) {
        auto operation = entry.second;
        RegisterOperation(entry.first, [this, operation] { (this->*operation)(); });
    }
}

ButtonController::~ButtonController() {
    // If another controller's Start has since taken the slot, it is left alone.
    if (_Instance == this) _Instance = nullptr;
}

void ButtonController::Start() {
    // Set here and not in the constructor, so _Instance doesn't point to this controller until
    // Start has run.
    _Instance = this;
}

void ButtonController::Update() {
    ShowPageCaptions();
    KeepHelpButtons();
    AnnounceScreen();
}

using menus::Hide;
using menus::RestartTitle;

void ButtonController::SetHome() {
    Require(AudioController::_Instance).PlayButtonClick();
    const ObjectController& registry = Require(ObjectController::_Instance);
    RestartTitle(registry);
    Hide(registry.Level60);
    Hide(registry.Level90);
    Hide(registry.TimeTrack);
    Hide(registry.Endless);
    Hide(registry.Daily);
    Hide(registry.Stats);
    Hide(registry.Settings);
    // Puts "Level" back to 0. Without that, StartLevelSlide would go on ignoring presses after a
    // board left in mid-slide.
    CutLevelSlide();
    Hide(registry.BoardObject);
    Hide(registry.BoardScene);
    // Counted afresh on each return home, so marks gained on the board show up; the scene becomes
    // visible only after the texts are set.
    SetPackLevelComplete();
    ShowContinueHint();
    Require(registry.HomeScene).SetActive(true);
    ShowSoundButtons();
}

// PackNo counts from 1: pack 3 takes its size from index 2 and looks up the marks of levels 1 up
// to that size. Nothing is cached, so each call reads one preference entry per level.
int ButtonController::GetPackLevelComplete(int PackNo) {
    const LevelController& levels = Require(LevelController::_Instance);
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    int count = 0;
    int size = levels.MaxLevelPack.at(PackNo - 1);
    for (int a = 1; a <= size; ++a) {
        int mark = prefs.GetInt(prefkeys::LevelMark(PackNo, a));
        if (marks::IsMark(mark)) ++count;
    }
    return count;
}

// Goes by the tiles' names and not their positions, so the home scene's children can stand in any
// order, and those that match no pack are left untouched.
void ButtonController::SetPackLevelComplete() {
    const ObjectController& registry = Require(ObjectController::_Instance);
    const LevelController& levels = Require(LevelController::_Instance);
    platform::GameObject home = Require(registry.HomeScene);
    for (int c = 0; c < home.ChildCount(); ++c) {
        platform::GameObject tile = home.Child(c);
        for (int i = 0; i < 8; ++i) {
            if (tile.Name() != HomePackName[i]) continue;
            // The last child named "Level" carries the progress.
            for (int k = tile.ChildCount() - 1; k >= 0; --k) {
                platform::GameObject child = tile.Child(k);
                if (child.Name() != "Level") continue;
                // i is an index while GetPackLevelComplete wants a pack number, hence i + 1. With
                // 12 marks in a pack of 60 the text reads "12/60".
                child.Text().text = std::to_string(GetPackLevelComplete(i + 1)) + "/" +
                                    std::to_string(levels.MaxLevelPack[i]);
                break;
            }
            // Outside the search for "Level", so a matching tile is shown even if it has no such
            // child.
            tile.SetActive(true);
        }
    }
}
