#include "modes/LevelController.h"

#include <iterator>
#include <string>

#include "levels/table/level_table.h"
#include "levels/table/pack_levels.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/inks.h"
#include "services/instance.h"
#include "services/marks.h"
#include "services/pref_keys.h"

LevelController* LevelController::_Instance = nullptr;

namespace {
// Each colour with the name a screen reader says for it: the two greys are the same colour, so
// they share a name.
struct PaletteEntry {
    platform::Color color;
    const char* name;
};
constexpr PaletteEntry kPalette[9] = {
    {{1, 0, 0, 1}, "red"},           {{0, 1, 0, 1}, "green"},
    {{1, 0.588f, 0, 1}, "orange"},   {{1, 0.92156863f, 0.015686275f, 1}, "yellow"},
    {{0, 1, 1, 1}, "cyan"},          {{1, 0, 1, 1}, "magenta"},
    {{0.5f, 0.5f, 0.5f, 1}, "grey"}, {{1, 1, 1, 1}, "white"},
    {{0.5f, 0.5f, 0.5f, 1}, "grey"},
};

}  // namespace

LevelController::LevelController() : Controller(kClassName) {}

LevelController::~LevelController() {
    if (_Instance == this) _Instance = nullptr;
}

void LevelController::Start() {
    _Instance = this;
    Colors = Palette{};
    ColorMapping();
}

void LevelController::ColorMapping() {
    for (std::size_t i = 0; i < std::size(kPalette); ++i)
        Colors[i] = kPalette[i].color;
}

std::string LevelController::ColourName(int colour) const {
    const std::size_t entry = static_cast<std::size_t>(colour) % Colors.size();
    if (colour >= 0 && entry < std::size(kPalette)) return kPalette[entry].name;
    return "colour " + std::to_string(colour + 1);
}

void LevelController::LoadLevel() {
    if (IsGeneratedPack()) {
        LoadGenerated();
        return;
    }
    if (Level > MAX_LEVEL) return;
    platform::Runtime& runtime = GetRuntime();
    platform::PreferenceStore& prefs = runtime.Prefs();
    if (Level == MAX_LEVEL) {
        Require(Require(ObjectController::_Instance).NextButtonBoard).GetButton().enabled = false;
    }
    events.levelStarting();
    const ObjectController& registry = Require(ObjectController::_Instance);
    platform::TextLabel& caption = Require(registry.LevelText).Text();
    if (prefs.GetInt(prefkeys::kTimeTrack) == 1) {
        caption.color = inks::kLight;
    } else {
        RequireVisible(runtime.GetScene(), "Move").Text().text = "Moves: 0";
        int mark = prefs.GetInt(prefkeys::LevelMark(prefs.GetInt(prefkeys::kPackNo),
                                                    prefs.GetInt(prefkeys::kDisplayLevelNo)));
        caption.color = marks::ColorOf(mark, inks::kLight);
    }
    // The level number alone picks the band, and so the board size and the best count.
    const int size = levels::BandSizeOf(Level);
    RunBandLookup(size);
    if (prefs.GetInt(prefkeys::kTimeTrack) != 1)
        RequireVisible(runtime.GetScene(), "Best").Text().text = "Best: " + std::to_string(size);
}

void LevelController::RunBandLookup(int size) {
    if (levels::BandFirstLevel(size) != 0) SetBandLevel(size);
}

void LevelController::Set5by5Level() {
    SetBandLevel(5);
}
void LevelController::Set6by6Level() {
    SetBandLevel(6);
}
void LevelController::Set7by7Level() {
    SetBandLevel(7);
}
void LevelController::Set8by8Level() {
    SetBandLevel(8);
}

// The common steps of the band lookups; a level outside the band leaves every pair (0, 0).
void LevelController::SetBandLevel(int size) {
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    TotalRow = size;
    TotalColomn = size;
    DotPosition = std::vector<Pair>(size);
    prefs.SetInt(prefkeys::kLevels, Level);
    for (Pair& pair : DotPosition)
        pair = {0, 0};
    levels::BandLookup record = levels::LookupInBand(Level, size);
    for (int p = 0; p < size; ++p)
        DotPosition[p] = {record.pairs[p].first, record.pairs[p].second};
    events.levelLoaded();
    if (ObjectController::_Instance) {
        Require(ObjectController::_Instance->LevelText).Text().text =
            "Level " + std::to_string(prefs.GetInt(prefkeys::kDisplayLevelNo));
    }
}

int LevelController::GetMaxPackLevel(int PackNo) const {
    if (static_cast<int>(MaxLevelPack.size()) < PackNo || PackNo < 1) return 0;
    return MaxLevelPack[PackNo - 1];
}

int LevelController::GetOriginalLevelNo(int PackNo, int PackLevelNo) const {
    return levels::StoredLevelOf(PackNo, PackLevelNo);
}

void LevelController::StepToLevel(int delta) {
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    prefs.SetInt(prefkeys::kDisplayLevelNo, prefs.GetInt(prefkeys::kDisplayLevelNo) + delta);
    Level = GetOriginalLevelNo(prefs.GetInt(prefkeys::kPackNo),
                               prefs.GetInt(prefkeys::kDisplayLevelNo));
    LoadLevel();
}

void LevelController::SetNextLevel() {
    if (IsGeneratedPack()) {
        StepToGenerated();
        return;
    }
    StepToLevel(+1);
}
void LevelController::SetPrevLevel() {
    // A generated level has no previous one: the button is disabled there.
    if (IsGeneratedPack()) return;
    StepToLevel(-1);
}
