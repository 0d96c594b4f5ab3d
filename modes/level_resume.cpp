// The level on the board as plain numbers, and opening it again from them: what picking up a
// level left in progress needs.

#include "levels/generator/band_maker.h"
#include "levels/table/board_sizes.h"
#include "levels/table/packs.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/pref_keys.h"

using Resumable = LevelController::LevelOnBoard;

// The kind stays kNone in a timed run or when no level is loaded; fields that the kind does not
// use stay 0, so two descriptions compare equal field by field.
Resumable LevelController::OnBoard() const {
    const platform::PreferenceStore& prefs = GetRuntime().Prefs();
    Resumable level;
    // LoadTimeTrack sets Level too, so without this test a run's random level could pass for a
    // stored one.
    if (prefs.GetInt(prefkeys::kTimeTrack) == 1) return level;
    const int pack = prefs.GetInt(prefkeys::kPackNo);
    if (IsGeneratedPack()) {
        if (!onBoard_) return level;
        level.size = onBoard_->size;
        if (pack == prefkeys::kDailyPack) {
            level.kind = Resumable::kDaily;
            level.date = onBoardDate_;
        } else {
            level.kind = Resumable::kEndless;
            level.band = onBoard_->band;
            // Endless seeds are drawn from 1 to 0x7FFFFFFF, so the cast loses nothing; a daily
            // seed is wider and is rebuilt from date and size instead.
            level.seed = static_cast<int>(onBoard_->seed);
        }
        return level;
    }
    if (pack < 1 || pack > static_cast<int>(levels::kPacks.size()) || Level < 1) return level;
    level.kind = Resumable::kStored;
    level.pack = pack;
    level.displayLevel = prefs.GetInt(prefkeys::kDisplayLevelNo);
    return level;
}

// Each case checks its numbers before the first write, so a refused level leaves the preferences
// and the board as they were.
bool LevelController::Open(const Resumable& level) {
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    switch (level.kind) {
        case Resumable::kStored: {
            if (level.pack < 1 || level.pack > static_cast<int>(levels::kPacks.size()) ||
                level.displayLevel < 1 || level.displayLevel > GetMaxPackLevel(level.pack))
                return false;
            prefs.SetInt(prefkeys::kTimeTrack, 0);
            prefs.SetInt(prefkeys::kPackNo, level.pack);
            prefs.SetInt(prefkeys::kDisplayLevelNo, level.displayLevel);
            SetLevel(GetOriginalLevelNo(level.pack, level.displayLevel));
            LoadLevel();
            return true;
        }
        case Resumable::kEndless:
        case Resumable::kDaily: {
            const levels::BoardSize* row = levels::FindBoardSize(level.size);
            const bool daily = level.kind == Resumable::kDaily;
            // Unlike PlayEndless and PlayDaily, which move to the nearest offered size, an unknown
            // size is refused here.
            if (!row || !(daily ? row->daily : row->endless)) return false;
            if (!daily &&
                (level.band < 1 || level.band > levels::generator::kBandCount || level.seed <= 0))
                return false;
            if (daily && level.date <= 0) return false;
            // Left at 1, this would keep Update counting down and make OnBoard report no level.
            prefs.SetInt(prefkeys::kTimeTrack, 0);
            prefs.SetInt(prefkeys::kPackNo, daily ? prefkeys::kDailyPack : prefkeys::kEndlessPack);
            // The saved date, not Today(), picks the level: 20261225 with size 6 mixes 20261225 *
            // 16 + 6 = 324179606 into the seed, and a solve is recorded under that date.
            onBoardDate_ = daily ? level.date : 0;
            onBoard_ =
                daily
                    ? GeneratedKey{level.size, kDailyBand, DailySeed(level.date, level.size)}
                    : GeneratedKey{level.size, level.band, static_cast<std::uint64_t>(level.seed)};
            LoadGenerated();
            return true;
        }
        default:
            return false;
    }
}
