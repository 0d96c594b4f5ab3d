#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/generator/band_maker.h"
#include "levels/table/level_table.h"
#include "levels/table/packs.h"
#include "modes/daily_result_text.h"
#include "platform/core/controller.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

// Holds the level description the board draws and plays (stored level number, board size,
// endpoint pairs, palette), loads levels onto the board, and maps pack positions to levels.
class LevelController : public platform::Controller {
public:
    static constexpr const char* kClassName = "LevelController";
    static LevelController* _Instance;
    using Pair = std::array<int, 2>;
    using Palette = std::array<platform::Color, 24>;

    LevelController();
    ~LevelController() override;
    void Start() override;

    // What loading and the clock report to the board above.
    struct Events {
        // A level or a timed run is being set up, before anything of it is shown: the last
        // level's result and move count start over.
        platform::Event<> levelStarting;
        // The level's size and dots are in place, before its caption: the board is rebuilt.
        platform::Event<> levelLoaded;
        // Every frame of a timed run on screen and not paused, once its time is up.
        platform::Event<> timeUp;
    };
    Events events;

    // Level loading and lookups by size band.
    void LoadLevel();
    int GetLevelNo() const { return Level; }
    const std::vector<Pair>& GetDotPosition() const { return DotPosition; }
    int GetTotalRow() const { return TotalRow; }
    int GetTotalColomn() const { return TotalColomn; }
    // Puts a level of `size` x `size` cells with these pairs on the board, as every level gets
    // there (Level 0: it is no stored level); `fillBoard` asks for every cell on a path before
    // the joined colours count as a solve.
    void LoadDescription(int size, const std::vector<Pair>& pairs, bool fillBoard);
    bool FillBoardToSolve() const { return fillBoard_; }
    // The fewest strokes that solve the level on the board: one per colour.
    int BestMoves() const { return static_cast<int>(DotPosition.size()); }
    // The pair colours of the palette the preferences choose now.
    const Palette& GetColorMapping() const;
    // What a player calls a pair's colour ("red") in the palette the preferences choose now, for
    // a screen reader; pairs are counted from 0.
    std::string ColourName(int colour) const;
    void Set5by5Level();
    void Set6by6Level();
    void Set7by7Level();
    void Set8by8Level();

    // Packs and level numbering.
    int GetMaxPackLevel(int PackNo) const;
    int GetOriginalLevelNo(int PackNo, int PackLevelNo) const;
    void SetLevel(int level) { Level = level; }
    void SetNextLevel();
    void SetPrevLevel();

    // Timed mode: a run of random levels of one size band against the clock.
    void LoadTimeTrack();
    void FetchRandomTimetrackLevels(int minLevel, int maxLevel);
    void FetchRandomTimetrackLevels();
    // The clock of a timed run, and a few milliseconds of making levels ahead.
    void Update() override;
    // Stored levels of a timed-mode board choice ("TTB"); false for a choice the table lacks.
    static bool TimeTrackBand(int boardChoice, int& lowest, int& highest);
    // The stored best of the run's choice as the run started: the run beats it, not the best
    // it writes itself once time is up.
    int TimeTrackStartBest() const { return timeTrackStartBest_; }

    // Generated levels: endless play of one size and band, and the daily level of each size.
    // The board gets them exactly as it gets a stored level (size and DotPosition); Level is 0.
    void PlayEndless(int size, int bandChoice);  // bandChoice 1 easy ... 3 hard
    void PlayDaily(int size);
    bool IsGeneratedPack() const;
    // Counts a solve of the generated level on the board; true when it was in the best count.
    void GeneratedSolved(bool best);
    // What the board's and the dialog's next and previous buttons offer on the level now on
    // the board: the pack's neighbours, the next endless level, the next daily size.
    bool OffersNextLevel() const;
    bool OffersPrevLevel() const;
    // Starts making the endless level that Play would open now, so it appears at once (the
    // work is spread over the next frames).
    void PrepareEndless(int size, int bandChoice);
    void PrepareDaily();
    // The local date (yyyymmdd), the days in a row up to it with a daily solved (today counts
    // once solved; an unsolved today does not break the streak yet), and a size's daily mark.
    int Today() const;
    int DailyStreak() const;
    int DailyMarkOf(int size) const;
    // The daily level on the board solved in `moves` against `best`, with the streak as it
    // stands now; nullopt when no daily level is on the board.
    std::optional<DailyResult> DailyResultOf(int moves, int best, bool hinted) const;

    // Which level is on the board, in numbers a preference entry holds, so that it can be
    // opened again later (level_resume.cpp). A timed run's levels are none.
    struct LevelOnBoard {
        enum Kind { kNone = 0, kStored = 1, kEndless = 2, kDaily = 3 };
        int kind = kNone;
        int pack = 0, displayLevel = 0;    // stored
        int size = 0, band = 0, seed = 0;  // endless (size, band choice, seed)
        int date = 0;                      // daily (yyyymmdd, with size)
        bool operator==(const LevelOnBoard&) const = default;
    };
    LevelOnBoard OnBoard() const;
    // Loads that level as its button would, fresh; false, loading nothing, when no such level
    // can be made (a pack, size or band the game does not have).
    bool Open(const LevelOnBoard& level);

    // Pack sizes by pack number - 1; the ninth choice, the timed mode, has no levels of its own.
    std::array<int, 9> MaxLevelPack = [] {
        std::array<int, 9> sizes{};
        for (std::size_t i = 0; i < levels::kPacks.size(); ++i)
            sizes[i] = levels::kPacks[i].size;
        return sizes;
    }();
    std::vector<int> RandomTimetrackLevels;

private:
    void SetBandLevel(int size);
    // The lookup of the stored band of board size `size`.
    void RunBandLookup(int size);
    void StepToLevel(int delta);

    // Every player gets the same daily levels, so their band is fixed: the middle one.
    static constexpr int kDailyBand = 2;
    struct GeneratedKey {
        int size;
        int band;  // choice 1 ... 3
        std::uint64_t seed;
        friend bool operator==(const GeneratedKey&, const GeneratedKey&) = default;
    };
    struct MadeAhead {
        GeneratedKey key;
        levels::generator::BandLevelMaker maker;
    };
    MadeAhead& Ahead(const GeneratedKey& key);
    const levels::generator::GeneratedLevel& Generated(const GeneratedKey& key);
    void MakeAhead();
    void LoadGenerated();
    void StepToGenerated();
    std::uint64_t DrawEndlessSeed(std::uint64_t previous);
    static std::uint64_t DailySeed(int yyyymmdd, int size);

    // The generated level on the board, and levels made ahead (the few most recent).
    std::optional<GeneratedKey> onBoard_;
    int onBoardDate_ = 0;
    std::vector<MadeAhead> madeAhead_;

    int Level = 0;
    std::vector<Pair> DotPosition;
    int TotalRow = 0;
    int TotalColomn = 0;
    bool fillBoard_ = false;
    static constexpr int MAX_LEVEL = levels::kMaxLevel;
    int TotalPack = 8;
    float TimeLeft = 0;
    int timeTrackStartBest_ = 0;
    int MaxTime = 0;
    int MaxFetchLevel = 20;
};
