// The statistics screen: the figures of every mode, counted from the preference entries each
// time it opens (services/statistics.h), written into the screen's labels.

#include <string>

#include "levels/table/board_sizes.h"
#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/statistics.h"

using menus::Hide;
using menus::Show;
using platform::GameObject;

namespace {

// The cell names are in the order of the `solved` and `best` arrays: entry b names the label for
// index b, so reordering one without the other would mislabel figures.
constexpr const char* kBandCells[] = {"Easy", "Medium", "Hard"};
constexpr const char* kTimeCells[] = {"30s", "1min", "2min"};

void Write(const GameObject& parent, const char* name, std::string text) {
    RequireChild(parent, parent.Name().c_str(), name).Text().text = std::move(text);
}

// The board size table's name for a size, which also names that size's row in the scene. A size
// missing from the table gives an empty string.
std::string SizeName(int size) {
    const levels::BoardSize* row = levels::FindBoardSize(size);
    return row ? std::string(row->name) : std::string();
}

// Only writes the figures it is handed. Each row is found by name, so pack names and size names
// must match the scene's children.
void ShowStatistics(const GameObject& screen, const stats::Statistics& figures) {
    for (const stats::PackFigures& pack : figures.packs) {
        const GameObject row = RequireChild(screen, "Stats", pack.name);
        // Solved out of total: 12 of 150 reads "12/150".
        Write(row, "Solved", std::to_string(pack.solved) + "/" + std::to_string(pack.total));
        Write(row, "Excellent", std::to_string(pack.best));
    }
    const GameObject endless = RequireChild(screen, "Stats", "Endless");
    for (const stats::EndlessFigures& size : figures.endless) {
        const GameObject row = RequireChild(endless, "Stats/Endless", SizeName(size.size));
        // One cell per band, solved count first and best count second: 7 and 4 read "7 / 4". The
        // bound 3 matches the length of kBandCells.
        for (std::size_t b = 0; b < 3; ++b)
            Write(row, kBandCells[b],
                  std::to_string(size.solved[b]) + " / " + std::to_string(size.best[b]));
    }
    const GameObject daily = RequireChild(screen, "Stats", "Daily");
    Write(daily, "Levels", std::to_string(figures.daily.levels));
    Write(daily, "Days", std::to_string(figures.daily.days));
    Write(daily, "Streak", std::to_string(figures.daily.streak));
    Write(daily, "BestStreak", std::to_string(figures.daily.bestStreak));
    const GameObject timed = RequireChild(screen, "Stats", "Timed");
    for (const stats::TimedFigures& size : figures.timed) {
        const GameObject row = RequireChild(timed, "Stats/Timed", SizeName(size.size));
        // One cell per duration, holding the best result at that index of kTimeCells.
        for (std::size_t t = 0; t < 3; ++t)
            Write(row, kTimeCells[t], std::to_string(size.best[t]));
    }
}

}  // namespace

// The figures are collected anew on each opening, with LevelController's current day passed in, so
// nothing needs refreshing while the screen is hidden. LevelController must have started by then,
// since its Start sets `_Instance`.
void ButtonController::OpenStats() {
    const ObjectController& registry = menus::LeaveHome();
    Show(registry.Stats);
    const int today = Require(LevelController::_Instance).Today();
    ShowStatistics(Require(registry.Stats), stats::Collect(GetRuntime().Prefs(), today));
}
