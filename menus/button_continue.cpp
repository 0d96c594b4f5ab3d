// Continue: one tap from the home screen back to what the player was doing.

#include <string>

#include "board/BoardController.h"
#include "levels/table/packs.h"
#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/marks.h"
#include "services/pref_keys.h"

namespace {

using menus::Hide;
using menus::Show;
using Saved = LevelController::LevelOnBoard;

struct PackLevel {
    int pack, level;
};

// The last pack played from its own screen (Easy before any), and in it the first level
// without a mark from the one last opened on, round to the start; level 1 when all are solved.
PackLevel NextUnsolved(const platform::PreferenceStore& prefs, const LevelController& levels) {
    int pack = prefs.GetInt(prefkeys::kPackNo);
    int from = prefs.GetInt(prefkeys::kDisplayLevelNo);
    if (pack < 1 || pack > static_cast<int>(levels::kPacks.size())) pack = 1, from = 1;
    const int size = levels.GetMaxPackLevel(pack);
    if (from < 1 || from > size) from = 1;
    for (int i = 0; i < size; ++i) {
        const int level = (from - 1 + i) % size + 1;
        if (!marks::IsMark(prefs.GetInt(prefkeys::LevelMark(pack, level)))) return {pack, level};
    }
    return {pack, 1};
}

std::string Describe(const Saved& level) {
    const std::string size = std::to_string(level.size) + "x" + std::to_string(level.size);
    switch (level.kind) {
        case Saved::kStored:
            return std::string(levels::kPacks[static_cast<std::size_t>(level.pack - 1)].name) +
                   " · Level " + std::to_string(level.displayLevel);
        case Saved::kEndless:
            return "Endless " + size;
        case Saved::kDaily:
            return "Daily " + size;
        default:
            return {};
    }
}

bool Known(const Saved& level) {
    return level.kind != Saved::kStored ||
           (level.pack >= 1 && level.pack <= static_cast<int>(levels::kPacks.size()));
}

}  // namespace

void ButtonController::Continue() {
    Require(AudioController::_Instance).PlayButtonClick();
    BoardController& board = Require(BoardController::_Instance);
    LevelController& levels = Require(LevelController::_Instance);
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const ObjectController& registry = menus::Registry();
    if (std::optional<Saved> saved = board.SavedLevel(); saved && Known(*saved)) {
        if (saved->kind == Saved::kStored) {
            prefs.SetInt(prefkeys::kPackNo, saved->pack);
            OpenPackLevel(saved->displayLevel);
            board.RestoreProgress();
            return;
        }
        menus::RestartTitle(registry);
        Hide(registry.HomeScene);
        prefs.SetInt(prefkeys::kTimeTrack, 0);
        prefs.SetInt(prefkeys::kPause, 0);
        Show(registry.BoardObject);
        Show(registry.BoardScene);
        if (levels.Open(*saved)) {
            ShowGeneratedBoard();
            board.RestoreProgress();
            return;
        }
    }
    // Nothing to pick up (or a save this game cannot open): the next level to play, and a save
    // left behind is dropped with its one line.
    const PackLevel next = NextUnsolved(prefs, levels);
    prefs.SetInt(prefkeys::kPackNo, next.pack);
    OpenPackLevel(next.level);
    if (board.SavedLevel()) board.RestoreProgress();
}

// What Continue opens, under its name on the home screen.
void ButtonController::ShowContinueHint() {
    const ObjectController& registry = menus::Registry();
    if (!registry.HomeScene) return;
    const platform::GameObject button = registry.HomeScene.FindChild("Continue");
    if (!button) return;
    const platform::GameObject hint = button.FindChild("Hint");
    if (!hint) return;
    const platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const std::optional<Saved> saved = Require(BoardController::_Instance).SavedLevel();
    if (saved && Known(*saved)) {
        hint.Text().text = Describe(*saved);
        return;
    }
    const PackLevel next = NextUnsolved(prefs, Require(LevelController::_Instance));
    hint.Text().text = Describe({Saved::kStored, next.pack, next.level});
}
