// Generated levels: endless play of one size and difficulty band, and one daily level per size
// that every copy of the game derives from the local date. A generated level reaches the board
// the way a stored one does (size and DotPosition), so everything the board does works on it.

#include <algorithm>
#include <chrono>
#include <string>

#include "levels/table/board_sizes.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/inks.h"
#include "services/instance.h"
#include "services/marks.h"
#include "services/pref_keys.h"
#include "services/statistics.h"

namespace {

using levels::generator::Band;

// Enough for the choice on screen, the level after it and the four daily levels.
constexpr std::size_t kMadeAheadKept = 8;
constexpr std::chrono::milliseconds kMakeAheadPerFrame{4};

Band BandOfChoice(int choice) {
    return static_cast<Band>(std::clamp(choice, 1, levels::generator::kBandCount) - 1);
}

std::string SizeText(int size) {
    return std::to_string(size) + "x" + std::to_string(size);
}

}  // namespace

bool LevelController::IsGeneratedPack() const {
    const int pack = GetRuntime().Prefs().GetInt(prefkeys::kPackNo);
    return pack == prefkeys::kEndlessPack || pack == prefkeys::kDailyPack;
}

int LevelController::Today() const {
    const std::tm now = GetRuntime().Host().LocalTime();
    return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

int LevelController::DailyMarkOf(int size) const {
    return GetRuntime().Prefs().GetInt(prefkeys::DailyMark(Today(), size));
}

int LevelController::DailyStreak() const {
    return stats::DailyStreak(GetRuntime().Prefs(), Today());
}

std::optional<DailyResult> LevelController::DailyResultOf(int moves, int best, bool hinted) const {
    if (!onBoard_ || GetRuntime().Prefs().GetInt(prefkeys::kPackNo) != prefkeys::kDailyPack)
        return std::nullopt;
    return DailyResult{.date = onBoardDate_,
                       .size = onBoard_->size,
                       .moves = moves,
                       .best = best,
                       .hinted = hinted,
                       .streak = DailyStreak()};
}

std::uint64_t LevelController::DailySeed(int yyyymmdd, int size) {
    // Any fixed mixing of the date and size will do, as long as it never changes.
    return 0xDA1C'0000'0000'0000ULL ^ (static_cast<std::uint64_t>(yyyymmdd) * 16 + size);
}

// Preference entries are 32-bit integers, and 0 means no seed drawn yet. A host seeded for
// repeatable runs hands every run the same first generator, so the level just played is
// never drawn again as the next one.
std::uint64_t LevelController::DrawEndlessSeed(std::uint64_t previous) {
    for (;;) {
        platform::Random random = GetRuntime().MakeRandom();
        const auto seed = static_cast<std::uint64_t>(random.Range(1, 0x7FFFFFFF));
        if (seed != previous) return seed;
    }
}

LevelController::MadeAhead& LevelController::Ahead(const GeneratedKey& key) {
    auto found = std::find_if(madeAhead_.begin(), madeAhead_.end(),
                              [&](const MadeAhead& entry) { return entry.key == key; });
    if (found != madeAhead_.end()) return *found;
    if (madeAhead_.size() >= kMadeAheadKept) madeAhead_.erase(madeAhead_.begin());
    madeAhead_.push_back(
        {key, levels::generator::BandLevelMaker(key.size, BandOfChoice(key.band), key.seed)});
    return madeAhead_.back();
}

// A level wanted now and not yet made ahead is finished at once.
const levels::generator::GeneratedLevel& LevelController::Generated(const GeneratedKey& key) {
    levels::generator::BandLevelMaker& maker = Ahead(key).maker;
    while (!maker.Step()) {
    }
    return maker.Result();
}

// Levels asked for ahead are made a little in every frame, within a few milliseconds, so the
// frame rate holds while they are made and they are ready when asked for.
void LevelController::MakeAhead() {
    const auto start = std::chrono::steady_clock::now();
    for (MadeAhead& entry : madeAhead_) {
        while (!entry.maker.Done()) {
            if (std::chrono::steady_clock::now() - start > kMakeAheadPerFrame) return;
            entry.maker.Step();
        }
    }
}

// A choice played for the first time gets its seed here, so its first level is made ahead too.
void LevelController::PrepareEndless(int size, int bandChoice) {
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const std::string seedKey = prefkeys::EndlessSeed(size, bandChoice);
    if (prefs.GetInt(seedKey) == 0) prefs.SetInt(seedKey, static_cast<int>(DrawEndlessSeed(0)));
    Ahead({size, bandChoice, static_cast<std::uint64_t>(prefs.GetInt(seedKey))});
}

void LevelController::PrepareDaily() {
    for (const levels::BoardSize& row : levels::kBoardSizes) {
        if (row.daily) Ahead({row.size, kDailyBand, DailySeed(Today(), row.size)});
    }
}

void LevelController::PlayEndless(int size, int bandChoice) {
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    size = levels::NearestSize(size, levels::OffersEndless);
    bandChoice = std::clamp(bandChoice, 1, levels::generator::kBandCount);
    prefs.SetInt(prefkeys::kPackNo, prefkeys::kEndlessPack);
    const std::string seedKey = prefkeys::EndlessSeed(size, bandChoice);
    if (prefs.GetInt(seedKey) == 0) prefs.SetInt(seedKey, static_cast<int>(DrawEndlessSeed(0)));
    onBoard_ = GeneratedKey{size, bandChoice, static_cast<std::uint64_t>(prefs.GetInt(seedKey))};
    LoadGenerated();
}

void LevelController::PlayDaily(int size) {
    GetRuntime().Prefs().SetInt(prefkeys::kPackNo, prefkeys::kDailyPack);
    onBoardDate_ = Today();
    size = levels::NearestSize(size, levels::OffersDaily);
    onBoard_ = GeneratedKey{size, kDailyBand, DailySeed(onBoardDate_, size)};
    LoadGenerated();
}

void LevelController::LoadGenerated() {
    if (!onBoard_) return;
    platform::Runtime& runtime = GetRuntime();
    platform::PreferenceStore& prefs = runtime.Prefs();
    const levels::generator::GeneratedLevel& level = Generated(*onBoard_);
    const bool daily = prefs.GetInt(prefkeys::kPackNo) == prefkeys::kDailyPack;
    events.levelStarting();
    RequireVisible(runtime.GetScene(), "Move").Text().text = "Moves: 0";

    // Joining every pair solves a made level whatever is left empty, which makes it easy: here
    // every cell must be covered, as its one covering solution does.
    std::vector<Pair> pairs;
    for (const levels::Pair& pair : level.pairs)
        pairs.push_back({pair.first, pair.second});
    LoadDescription(level.size, pairs, true);

    platform::TextLabel& caption = Require(Require(ObjectController::_Instance).LevelText).Text();
    if (daily) {
        const int mark = prefs.GetInt(prefkeys::DailyMark(onBoardDate_, level.size));
        caption.color = marks::ColorOf(mark, inks::kLight);
        caption.text = "Daily " + SizeText(level.size);
    } else {
        caption.color = inks::kLight;
        const int solved =
            prefkeys::ReadCount(prefs, prefkeys::EndlessSolved(onBoard_->size, onBoard_->band));
        caption.text = std::string(levels::generator::BandName(BandOfChoice(onBoard_->band))) +
                       " " + SizeText(level.size) + "  #" + std::to_string(solved + 1);
    }
}

void LevelController::GeneratedSolved(bool best) {
    if (!onBoard_) return;
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const GeneratedKey solved = *onBoard_;
    if (prefs.GetInt(prefkeys::kPackNo) == prefkeys::kDailyPack) {
        stats::RecordDailySolve(prefs, onBoardDate_, solved.size, best);
        return;
    }
    prefkeys::CountOne(prefs, prefkeys::EndlessSolved(solved.size, solved.band));
    if (best) prefkeys::CountOne(prefs, prefkeys::EndlessBest(solved.size, solved.band));
    // The next level's seed is saved at once, so a restart continues after this level, and the
    // level is made now, while the result dialog is still to come.
    const std::string seedKey = prefkeys::EndlessSeed(solved.size, solved.band);
    if (static_cast<std::uint64_t>(prefs.GetInt(seedKey)) == solved.seed)
        prefs.SetInt(seedKey, static_cast<int>(DrawEndlessSeed(solved.seed)));
    PrepareEndless(solved.size, solved.band);
}

bool LevelController::OffersNextLevel() const {
    const platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const int pack = prefs.GetInt(prefkeys::kPackNo);
    if (pack == prefkeys::kEndlessPack) return true;
    if (pack == prefkeys::kDailyPack)
        return onBoard_ && levels::NextSize(onBoard_->size, levels::OffersDaily) != 0;
    return GetMaxPackLevel(pack) != prefs.GetInt(prefkeys::kDisplayLevelNo);
}

bool LevelController::OffersPrevLevel() const {
    if (IsGeneratedPack()) return false;
    return GetRuntime().Prefs().GetInt(prefkeys::kDisplayLevelNo) != 1;
}

// The next endless level is the one whose seed is saved; a level left unsolved is skipped.
void LevelController::StepToGenerated() {
    if (!onBoard_) return;
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    if (prefs.GetInt(prefkeys::kPackNo) == prefkeys::kDailyPack) {
        const int next = levels::NextSize(onBoard_->size, levels::OffersDaily);
        if (next != 0) PlayDaily(next);
        return;
    }
    const std::string seedKey = prefkeys::EndlessSeed(onBoard_->size, onBoard_->band);
    if (static_cast<std::uint64_t>(prefs.GetInt(seedKey)) == onBoard_->seed)
        prefs.SetInt(seedKey, static_cast<int>(DrawEndlessSeed(onBoard_->seed)));
    PlayEndless(onBoard_->size, onBoard_->band);
}
