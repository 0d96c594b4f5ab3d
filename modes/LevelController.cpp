#include "modes/LevelController.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "levels/table/board_sizes.h"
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
constexpr platform::Color Rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255,
            static_cast<float>((hex >> 8) & 0xFF) / 255, static_cast<float>(hex & 0xFF) / 255, 1};
}

// Pair colours by pair number. The first eight are the stored levels' colours; the rest, for
// made levels of more pairs, were found by a search like tools/palettesearch's under normal
// vision: the first 12 differ by at least 25.5 CIEDE2000, as the closest two of the eight do,
// and all 24 by 18 (tests/game/palette_test.cpp).
constexpr LevelController::Palette kPalette = {{
    {1, 0, 0, 1},                       // red
    {0, 1, 0, 1},                       // green
    {1, 0.588f, 0, 1},                  // orange
    {1, 0.92156863f, 0.015686275f, 1},  // yellow
    {0, 1, 1, 1},                       // cyan
    {1, 0, 1, 1},                       // magenta
    {0.5f, 0.5f, 0.5f, 1},              // gray
    {1, 1, 1, 1},                       // white
    Rgb(0x0055EE),                      // blue
    Rgb(0x007700),                      // dark green
    Rgb(0x99AAFF),                      // periwinkle
    Rgb(0xAA3366),                      // raspberry
    Rgb(0xFF99AA),                      // rose
    Rgb(0x885500),                      // brown
    Rgb(0x55AA88),                      // sea green
    Rgb(0x999933),                      // olive
    Rgb(0x00AACC),                      // azure
    Rgb(0x007777),                      // teal
    Rgb(0x9977AA),                      // mauve
    Rgb(0xCCFFCC),                      // mint
    Rgb(0x9911CC),                      // purple
    Rgb(0xEECCFF),                      // lilac
    Rgb(0xFFCCAA),                      // peach
    Rgb(0xAA7766),                      // clay
}};

// Found by tools/palettesearch: under normal vision and simulated protanopia, deuteranopia and
// tritanopia, any two of the first 8 and the board's background differ by at least 21.5
// CIEDE2000, and of the first 12 by 15.3. The 12 after them were added by the same measure with
// the first 12 fixed, 8.7 over all 24: pair p and pair p + 12 share a symbol, so their colours
// are what tells them apart. Each takes the dark or the light ink of the dots' labels at small-text
// contrast.
constexpr LevelController::Palette kColorBlindPalette = {{
    Rgb(0xEECC00),  // yellow
    Rgb(0x9977FF),  // lavender
    Rgb(0x339988),  // teal
    Rgb(0xFFFFDD),  // cream
    Rgb(0x5500CC),  // violet
    Rgb(0x00EEFF),  // cyan
    Rgb(0x888822),  // olive
    Rgb(0x773311),  // brown
    Rgb(0xFF88BB),  // pink
    Rgb(0x99BB88),  // sage
    Rgb(0x666688),  // slate
    Rgb(0x116655),  // deep teal
    Rgb(0xBB1155),  // crimson
    Rgb(0xCCFF99),  // lime
    Rgb(0x8833FF),  // purple
    Rgb(0xAAAA44),  // khaki
    Rgb(0x66BBFF),  // sky blue
    Rgb(0x776600),  // dark olive
    Rgb(0xAA77AA),  // mauve
    Rgb(0x779966),  // moss
    Rgb(0xEEFFFF),  // ice
    Rgb(0x99DDBB),  // mint
    Rgb(0xCC11BB),  // magenta
    Rgb(0x77AAAA),  // sea grey
}};

// The most pairs a level of the table can have: one per row of a stored level, a band's count
// of a made one.
constexpr int MostPairs() {
    int most = levels::LargestSize(levels::HasStoredLevels);
    for (const levels::BoardSize& row : levels::kBoardSizes)
        if (levels::IsGenerated(row))
            for (int pairs : row.bands.pairs)
                most = std::max(most, pairs);
    return most;
}
static_assert(MostPairs() <= static_cast<int>(std::tuple_size_v<LevelController::Palette>),
              "every pair of every level has a colour of its own");

// What a screen reader calls each entry of the two palettes.
constexpr const char* kColourNames[] = {
    "red",   "green",      "orange",     "yellow",    "cyan",   "magenta", "grey",      "white",
    "blue",  "dark green", "periwinkle", "raspberry", "rose",   "brown",   "sea green", "olive",
    "azure", "teal",       "mauve",      "mint",      "purple", "lilac",   "peach",     "clay"};
constexpr const char* kColorBlindNames[] = {
    "yellow",   "lavender",   "teal",  "cream",     "violet",  "cyan", "olive",   "brown",
    "pink",     "sage",       "slate", "deep teal", "crimson", "lime", "purple",  "khaki",
    "sky blue", "dark olive", "mauve", "moss",      "ice",     "mint", "magenta", "sea grey"};

}  // namespace

LevelController::LevelController() : Controller(kClassName) {}

LevelController::~LevelController() {
    if (_Instance == this) _Instance = nullptr;
}

void LevelController::Start() {
    _Instance = this;
}

// Read at every draw, so that a redraw after the switch shows the other palette.
const LevelController::Palette& LevelController::GetColorMapping() const {
    return GetRuntime().Prefs().GetInt(prefkeys::kColorBlind) == 1 ? kColorBlindPalette : kPalette;
}

std::string LevelController::ColourName(int colour) const {
    const bool colorBlind = GetRuntime().Prefs().GetInt(prefkeys::kColorBlind) == 1;
    static_assert(std::size(kColourNames) == std::tuple_size_v<Palette> &&
                  std::size(kColorBlindNames) == std::tuple_size_v<Palette>);
    if (colour < 0) return "colour " + std::to_string(colour + 1);
    const std::size_t entry = static_cast<std::size_t>(colour) % std::size(kColourNames);
    return colorBlind ? kColorBlindNames[entry] : kColourNames[entry];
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
    fillBoard_ = false;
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

void LevelController::LoadDescription(int size, const std::vector<Pair>& pairs, bool fillBoard) {
    Level = 0;
    TotalRow = size;
    TotalColomn = size;
    fillBoard_ = fillBoard;
    DotPosition = pairs;
    events.levelLoaded();
    RequireVisible(GetRuntime().GetScene(), "Best").Text().text =
        "Best: " + std::to_string(BestMoves());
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
    // A stored number past the pack (an edited or damaged store) steps from the pack's end, and
    // never overflows.
    const int last = std::max(1, GetMaxPackLevel(prefs.GetInt(prefkeys::kPackNo)));
    const int from = std::clamp(prefs.GetInt(prefkeys::kDisplayLevelNo), 1, last);
    prefs.SetInt(prefkeys::kDisplayLevelNo, std::clamp(from + delta, 1, last));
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
