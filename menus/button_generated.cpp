// The endless and daily screens: the size and band choices with their counts, the day's four
// levels with their marks and the streak, and opening a generated level on the board.

#include <array>
#include <string>

#include "levels/table/board_sizes.h"
#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/inks.h"
#include "services/marks.h"
#include "services/pref_keys.h"

using menus::Hide;
using menus::Show;
using platform::GameObject;

namespace {

constexpr platform::Color kChosenBackground{1, 1, 1, 1};
constexpr platform::Color kIdleBackground{0.196f, 0.196f, 0.196f, 1};

constexpr std::array<const char*, 3> kBandNames = {"Easy", "Medium", "Hard"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

bool IsEndlessSize(int size) {
    const levels::BoardSize* row = levels::FindBoardSize(size);
    return row && row->endless;
}

// A size endless play does not offer (none chosen yet, or an edited entry) means the smallest.
int EndlessSize(const platform::PreferenceStore& prefs) {
    const int size = prefs.GetInt(prefkeys::kEndlessSize);
    return IsEndlessSize(size) ? size : levels::SmallestSize(levels::OffersEndless);
}

int EndlessBand(const platform::PreferenceStore& prefs) {
    const int band = prefs.GetInt(prefkeys::kEndlessBand);
    return band >= 1 && band <= 3 ? band : 1;
}

void Highlight(const GameObject& button, bool chosen) {
    button.GetImage().color = chosen ? kChosenBackground : kIdleBackground;
    button.Child(0).Text().color = chosen ? inks::kDark : inks::kLight;
}

// Leaves whatever screen is up for the board screen, as opening a pack level does.
void ShowBoardScreen(const ObjectController& registry, platform::PreferenceStore& prefs) {
    menus::RestartTitle(registry);
    Hide(registry.Endless);
    Hide(registry.Daily);
    prefs.SetInt(prefkeys::kTimeTrack, 0);
    prefs.SetInt(prefkeys::kPause, 0);
    Show(registry.BoardObject);
    Show(registry.BoardScene);
}

}  // namespace

void ButtonController::OpenEndless() {
    const ObjectController& registry = menus::LeaveHome();
    Show(registry.Endless);
    ShowEndlessChoice();
}

void ButtonController::SetEndlessSize(int size) {
    Require(AudioController::_Instance).PlayButtonClick();
    if (!IsEndlessSize(size)) return;
    GetRuntime().Prefs().SetInt(prefkeys::kEndlessSize, size);
    ShowEndlessChoice();
}

void ButtonController::SetEndlessBand(int band) {
    Require(AudioController::_Instance).PlayButtonClick();
    if (band < 1 || band > 3) return;
    GetRuntime().Prefs().SetInt(prefkeys::kEndlessBand, band);
    ShowEndlessChoice();
}

// The highlights and counts of the stored choice, and its level made ahead so Play is instant.
void ButtonController::ShowEndlessChoice() {
    const ObjectController& registry = menus::Registry();
    const platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const GameObject& screen = Require(registry.Endless);
    const int size = EndlessSize(prefs);
    const int band = EndlessBand(prefs);
    for (const levels::BoardSize& row : levels::kBoardSizes) {
        if (row.endless) Highlight(RequireChild(screen, row.name), size == row.size);
    }
    for (int i = 0; i < 3; ++i)
        Highlight(RequireChild(screen, kBandNames[static_cast<std::size_t>(i)]), band == 1 + i);
    RequireChild(screen, "Stats").Text().text =
        "Solved: " +
        std::to_string(prefkeys::ReadCount(prefs, prefkeys::EndlessSolved(size, band))) +
        "   Excellent: " +
        std::to_string(prefkeys::ReadCount(prefs, prefkeys::EndlessBest(size, band)));
    Require(LevelController::_Instance).PrepareEndless(size, band);
}

void ButtonController::PlayEndless() {
    Require(AudioController::_Instance).PlayButtonClick();
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    ShowBoardScreen(menus::Registry(), prefs);
    Require(LevelController::_Instance).PlayEndless(EndlessSize(prefs), EndlessBand(prefs));
    ShowGeneratedBoard();
}

void ButtonController::OpenDaily() {
    const ObjectController& registry = menus::LeaveHome();
    Show(registry.Daily);
    LevelController& levels = Require(LevelController::_Instance);
    const GameObject& screen = Require(registry.Daily);
    const int today = levels.Today();
    RequireChild(screen, "Date").Text().text =
        std::to_string(today % 100) + " " +
        kMonths[static_cast<std::size_t>(today / 100 % 100 - 1)] + " " +
        std::to_string(today / 10000);
    RequireChild(screen, "Streak").Text().text = "Streak: " + std::to_string(levels.DailyStreak());
    for (const levels::BoardSize& row : levels::kBoardSizes) {
        if (!row.daily) continue;
        const GameObject tile = RequireChild(screen, row.name);
        const int mark = levels.DailyMarkOf(row.size);
        platform::TextLabel& label = RequireChild(tile, "Daily tile", "Mark").Text();
        label.text = mark == marks::kBest        ? "Excellent !"
                     : mark == marks::kMoreMoves ? "Solved"
                                                 : "Play";
        label.color = marks::ColorOf(mark, inks::kQuiet);
    }
    levels.PrepareDaily();
}

void ButtonController::PlayDaily(int size) {
    Require(AudioController::_Instance).PlayButtonClick();
    ShowBoardScreen(menus::Registry(), GetRuntime().Prefs());
    Require(LevelController::_Instance).PlayDaily(size);
    ShowGeneratedBoard();
}

// The board's controls as a pack level has them, but a generated level has no previous one, so
// that button is not shown (and stays disabled); what next offers is the level controller's to
// say.
void ButtonController::ShowGeneratedBoard() {
    const ObjectController& registry = menus::Registry();
    CloseWellPlayedDialog();
    Show(registry.NextButtonBoard);
    Hide(registry.PrevButtonBoard);
    Hide(registry.PlayPause);
    ResetButton();
    SetBoardButton();
}
