/*
 * Pins down the composed key strings and the rules for flipping or briefly silencing a setting, on
 * stores held in memory that start empty.
 */
#include "services/pref_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(PrefKeys, ComposedKeys) {
    EXPECT_EQ(prefkeys::LevelMark(3, 17), "P3L17");
    EXPECT_EQ(prefkeys::LevelMark(1, std::string("7")), "P1L7");
    struct Case {
        int board, time;
        const char* key;
    };
    // The first digit is the board plus 4; times 1, 2 and 3 end the key in 30, 60 and 90, and 7
    // ends it in 90 too.
    for (const Case& c : {Case{1, 1, "BestTT530"}, Case{2, 3, "BestTT690"}, Case{4, 2, "BestTT860"},
                          Case{4, 3, "BestTT890"}, Case{1, 7, "BestTT590"}})
        EXPECT_EQ(prefkeys::BestTimeTrack(c.board, c.time), c.key);
}

TEST(PrefKeys, TogglesFollowTheirTwoRules) {
    platform::MemoryPreferenceStore prefs;
    struct Case {
        int before, soundAfter, flagAfter;
    };
    // The value 5 tells the two rules apart: the sound rule takes it to 0, the flag rule to 1.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 0, 0}, Case{5, 0, 1}}) {
        prefs.SetInt("Sound", c.before);
        prefkeys::ToggleSound(prefs);
        EXPECT_EQ(prefs.GetInt("Sound"), c.soundAfter);
        prefs.SetInt("Pause", c.before);
        prefkeys::ToggleFlag(prefs, "Pause");
        EXPECT_EQ(prefs.GetInt("Pause"), c.flagAfter);
    }
}

TEST(PrefKeys, SilencingRestoresTheSetting) {
    platform::MemoryPreferenceStore prefs;
    int seen = -1;
    // Nothing is stored yet, which reads as 0, sound on; the callback sees 1 and the 0 is back
    // afterwards.
    prefkeys::WithSoundSilenced(prefs, [&] { seen = prefs.GetInt("Sound"); });
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(prefs.GetInt("Sound"), 0);
    prefs.SetInt("Sound", 3);
    // A nonzero value is silent already, so 3 stays as it is during the call as well.
    prefkeys::WithSoundSilenced(prefs, [&] { seen = prefs.GetInt("Sound"); });
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(prefs.GetInt("Sound"), 3);
}

}  // namespace
