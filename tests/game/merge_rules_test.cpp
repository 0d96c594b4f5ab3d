// Two games on one data folder, both changing the same entries: each entry combines as its
// meaning needs (counts add, records keep the better value, a running game's own state keeps
// the later write), and what each game sees afterwards. Each game is a whole game::Game with its
// own store, file handles and folder lock, so two of them in one process share only the folder,
// exactly as two processes do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAsLoaded = -1;  // the game leaves the entry as it found it

struct Case {
    const char* key;
    int start;   // in the file before either game starts
    int first;   // set by the game that writes first
    int second;  // set by the game that writes next
    int stored;  // in the file after both wrote
    bool own;    // each game keeps its own value in memory
};

const Case kCases[] = {
    // Counts: each game's solves added to the other's.
    {"ESolved51", 1, 2, 2, 3, false},
    {"EBest51", 1, 2, 2, 3, false},
    {"DailyLevels", 4, 5, 5, 6, false},
    {"DailyDays", 0, 1, 1, 2, false},
    // Records: a worse result written later does not win.
    {"BestTT530", 0, 3, 1, 3, false},
    {"BestTT890", 2, 2, 5, 5, false},
    {"BestStreak", 2, 5, 3, 5, false},
    {"D20261224S6", 0, 1, 2, 1, false},
    {"D20261224S7", 0, 2, 1, 1, false},
    {"D20261224", 0, 1, 1, 1, false},
    // A pack mark takes the later solve, also a worse one within one game.
    {"P1L7", 0, 1, 2, 2, false},
    {"P1L8", 1, 2, kAsLoaded, 2, false},
    // A running game's own screens and settings: the later write, each game keeping its own.
    {"PackNo", 3, 5, 4, 4, true},
    {"TTS", 0, 7, 2, 2, true},
    {"Pause", 0, 1, kAsLoaded, 1, true},
    {"Sound", 0, kAsLoaded, 1, 1, true},
};

class TwoGames : public ::testing::Test {
protected:
    std::unique_ptr<game::Game> Open(platform::headless::HeadlessHost& host) {
        return std::make_unique<game::Game>(host, game::GameOptions{{1080, 1920}, folder});
    }
    platform::PreferenceEntries Stored() {
        std::ifstream in(folder / "preferences.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto entries = platform::DecodePreferences(text.str(), error);
        EXPECT_TRUE(entries) << error;
        return entries.value_or(platform::PreferenceEntries{});
    }

    testsupport::TemporaryFolder temporary{"dotlink-merge"};
    const fs::path folder = temporary.path;
    platform::headless::HeadlessHost hostA{1}, hostB{2};
};

TEST_F(TwoGames, EachEntryCombinesByWhatItMeans) {
    {
        auto seed = Open(hostA);
        for (const Case& c : kCases)
            seed->Prefs().SetInt(c.key, c.start);
    }
    auto first = Open(hostA);
    auto second = Open(hostB);
    for (const Case& c : kCases)
        if (c.first != kAsLoaded) first->Prefs().SetInt(c.key, c.first);
    first->Prefs().EndOfFrame();
    for (const Case& c : kCases)
        if (c.second != kAsLoaded) second->Prefs().SetInt(c.key, c.second);
    second->Prefs().EndOfFrame();

    platform::PreferenceEntries stored = Stored();
    for (const Case& c : kCases)
        EXPECT_EQ(stored[c.key], c.stored) << c.key;

    // The first game writes again: it takes in what the second wrote, but not the second's
    // screens, and its own earlier changes are not counted twice.
    first->Prefs().SetInt("Levels", 12);
    first->Prefs().EndOfFrame();
    stored = Stored();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(stored[c.key], c.stored);
        const int ownValue = c.first != kAsLoaded ? c.first : c.start;
        EXPECT_EQ(first->Prefs().GetInt(c.key), c.own ? ownValue : c.stored);
    }
    // And goes on counting from the combined figure.
    first->Prefs().SetInt("ESolved51", first->Prefs().GetInt("ESolved51") + 1);
    first->Prefs().EndOfFrame();
    EXPECT_EQ(Stored()["ESolved51"], 4);
}

}  // namespace
