#pragma once

// The settings screen's switches, in the order it lists them. Each is a preference entry that
// the game reads where its effect is drawn, heard or felt; a switch that changes something
// already on screen names what shows it again.

#include <cstddef>
#include <iterator>

#include "menus/ButtonController.h"
#include "platform/core/preferences.h"
#include "services/inks.h"
#include "services/pref_keys.h"

namespace menus {

struct SettingSwitch {
    const char* name;  // the switch's scene name: "Settings/<name>"
    const char* caption;
    const char* hint;  // what it does, in a few words under the caption
    const char* key;
    // The entry's value that means on. Sound is on at 0, the value a fresh data folder reads,
    // so every switch starts as the game always played.
    int onValue;
    void (ButtonController::*showAgain)();  // nullptr: nothing on screen shows it
};

inline constexpr SettingSwitch kSettingSwitches[] = {
    {"Sound", "Sound", "Clicks and joins are heard", prefkeys::kSound, 0,
     &ButtonController::ShowSoundButtons},
    {"Palette", "Colour-blind palette", "Colours told apart by more than hue",
     prefkeys::kColorBlind, 1, &ButtonController::ShowBoardLook},
    {"Numbers", "Numbers on dots", "Each pair's number on its dots", prefkeys::kColorLabel, 1,
     &ButtonController::ShowNumberLabels},
    {"Motion", "Reduced motion", "No slides, pulses or waves", prefkeys::kReducedMotion, 1,
     nullptr},
    {"Vibrate", "Vibrate", "A buzz on each join and solve", prefkeys::kVibrate, 1, nullptr},
    {"Swipes", "Fast swipes", "A quick swipe fills every cell it crosses", prefkeys::kFastSwipes, 1,
     nullptr},
};
inline constexpr std::size_t kSettingCount = std::size(kSettingSwitches);

// How a switch's toggle shows its state: its word on a pill, bright when on.
struct ToggleLook {
    const char* text;
    platform::Color fill;
    platform::Color ink;
};
inline constexpr ToggleLook kToggleOn{"On", {0.16f, 0.62f, 0.86f, 1}, inks::kDark};
inline constexpr ToggleLook kToggleOff{"Off", {0.196f, 0.196f, 0.196f, 1}, inks::kLight};

inline bool SwitchOn(const platform::PreferenceStore& prefs, const SettingSwitch& entry) {
    return prefs.GetInt(entry.key) == entry.onValue;
}

}  // namespace menus
