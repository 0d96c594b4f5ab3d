#pragma once

#include <array>
#include <vector>

#include "levels/table/packs.h"
#include "platform/core/controller.h"
#include "platform/core/math.h"

// Holds the level description the board draws and plays (stored level number, board size,
// endpoint pairs, palette), loads levels onto the board, and maps pack positions to levels.
class LevelController : public platform::Controller {
public:
    static constexpr const char* kClassName = "LevelController";
    static LevelController* _Instance;
    using Pair = std::array<int, 2>;
    using Palette = std::array<platform::Color, 10>;

    LevelController();
    ~LevelController() override;
    void Start() override;

    // Level loading and lookups by size band.
    void LoadLevel();
    int GetLevelNo() const { return Level; }
    const std::vector<Pair>& GetDotPosition() const { return DotPosition; }
    int GetTotalRow() const { return TotalRow; }
    int GetTotalColomn() const { return TotalColomn; }
    const Palette& GetColorMapping() const { return Colors; }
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
    // The clock of a timed run.
    void Update() override;
    // Stored levels of board choice 1 ... 4 ("TTB"); false for any other choice.
    static bool TimeTrackBand(int boardChoice, int& lowest, int& highest);

    // Pack sizes by pack number - 1; the ninth choice, the timed mode, has no levels of its own.
    std::array<int, 9> MaxLevelPack = [] {
        std::array<int, 9> sizes{};
        for (std::size_t i = 0; i < levels::kPacks.size(); ++i)
            sizes[i] = levels::kPacks[i].size;
        return sizes;
    }();
    std::vector<int> RandomTimetrackLevels;

private:
    void ColorMapping();
    void SetBandLevel(int size);
    // The lookup operation of the band of board size `size` (5 ... 8).
    void RunBandLookup(int size);
    void StepToLevel(int delta);

    int Level = 0;
    std::vector<Pair> DotPosition;
    int TotalRow = 0;
    int TotalColomn = 0;
    Palette Colors{};
    static constexpr int MAX_LEVEL = 600;
    int MaxEasyPack = levels::kPacks[0].size;
    int MaxExtremePack = levels::kPacks[1].size;
    int MaxAllinOne = levels::kPacks[6].size;
    int MaxMixVariety = levels::kPacks[7].size;
    int MaxConnectVariety = 4;
    int MaxConnectInOneVariety = 150;
    int TotalPack = 8;
    float TimeLeft = 0;
    int MaxTime = 0;
    int MaxFetchLevel = 20;
};
