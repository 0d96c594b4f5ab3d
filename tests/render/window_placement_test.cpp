/*
 * Checks where the game's window opens and how its last place is remembered. The placement takes
 * the displays, an optional saved rectangle and an optional asked size, and returns one rectangle,
 * so a table of plain values covers it without opening a window. The memory test writes a
 * rectangle to an in-memory preference store and reads it back. The two halves meet at damaged
 * values: the memory passes them on and the placement rejects them.
 */
#include "platform/sdl/window_placement.h"

#include <gtest/gtest.h>

#include "apps/dotlink/window_memory.h"
#include "platform/core/preferences.h"

#include <climits>
#include <optional>

namespace {

using platform::sdl::ChooseWindowRect;
using platform::sdl::WindowChoice;
using platform::sdl::WindowRect;
using platform::sdl::WindowSize;

// Rectangles are x, y, width, height, in one coordinate space shared by the displays.
const WindowRect kLaptop{0, 0, 1366, 768};
const WindowRect kLaptopAbovePanel{0, 0, 1366, 728};  // a 40-pixel panel at the bottom
const WindowRect kFourK{0, 0, 3840, 2160};
// Starts at x = 1366, where the laptop's display ends, so a window can straddle the two.
const WindowRect kRightOfLaptop{1366, 0, 1920, 1080};
// Ends at x = 0, so places on it have a negative x that is nevertheless valid.
const WindowRect kLeftOfFourK{-1280, 0, 1280, 1024};

TEST(WindowPlacement, OpensWhereTheDisplaysAndTheSavedPlaceAllow) {
    struct Case {
        const char* what;
        WindowChoice choice;
        WindowRect expected;
    };
    // A choice lists the displays, primary first, then the saved place, then the asked size.
    // Default sizes are whole multiples of 9 by 16: 90 % of 768 is 691.2, which holds 43 sixteens,
    // giving 387 by 688, and centring gives x = (1366 - 387) / 2 = 489, rounded down. A place
    // moved inside keeps its size: 1366 - 387 = 979 and 768 - 688 = 80. The window over two
    // displays has 66 columns on the first and 474 on the second, so it goes to the second. The
    // asked 960 rows would centre at y = -96, which becomes 0.
    const Case cases[] = {
        {"no saved entry on a 768-pixel laptop: 9:16 within 90 % of its height, centred",
         {{kLaptop}, std::nullopt, std::nullopt},
         {489, 40, 387, 688}},
        {"a panel takes part of the height",
         {{kLaptopAbovePanel}, std::nullopt, std::nullopt},
         {503, 44, 360, 640}},
        {"a 4K display: the default size, centred, not blown up",
         {{kFourK}, std::nullopt, std::nullopt},
         {1650, 600, 540, 960}},
        {"a short wide strip: the height decides",
         {{{0, 0, 3000, 200}}, std::nullopt, std::nullopt},
         {1450, 12, 99, 176}},
        {"a narrow portrait display: the width decides",
         {{{0, 0, 300, 2000}}, std::nullopt, std::nullopt},
         {15, 760, 270, 480}},
        {"a saved place on the display is kept",
         {{kLaptop}, WindowRect{10, 20, 300, 500}, std::nullopt},
         {10, 20, 300, 500}},
        {"a saved place on the second display is kept",
         {{kLaptop, kRightOfLaptop}, WindowRect{2000, 50, 540, 960}, std::nullopt},
         {2000, 50, 540, 960}},
        {"a saved place on a display left of the primary one is kept",
         {{kFourK, kLeftOfFourK}, WindowRect{-1000, 100, 400, 700}, std::nullopt},
         {-1000, 100, 400, 700}},
        {"a saved place on a display that is gone: centred on the primary one",
         {{kLaptop}, WindowRect{2000, 50, 540, 960}, std::nullopt},
         {489, 40, 387, 688}},
        {"a saved place partly off the bottom right: moved just inside",
         {{kLaptop}, WindowRect{1200, 500, 387, 688}, std::nullopt},
         {979, 80, 387, 688}},
        {"a saved place partly off the top left: moved just inside",
         {{kLaptop}, WindowRect{-100, -30, 300, 500}, std::nullopt},
         {0, 0, 300, 500}},
        {"over two displays: onto the one holding most of it",
         {{kLaptop, kRightOfLaptop}, WindowRect{1300, 100, 540, 960}, std::nullopt},
         {1366, 100, 540, 960}},
        {"a tiny saved size is ignored",
         {{kLaptop}, WindowRect{100, 100, 20, 30}, std::nullopt},
         {489, 40, 387, 688}},
        {"a negative saved size is ignored",
         {{kLaptop}, WindowRect{100, 100, -400, 600}, std::nullopt},
         {489, 40, 387, 688}},
        {"a saved size taller than its display now is ignored",
         {{kLaptop}, WindowRect{0, 0, 540, 960}, std::nullopt},
         {489, 40, 387, 688}},
        {"a saved place at the ends of an int is ignored",
         {{kLaptop}, WindowRect{INT_MAX, INT_MIN, INT_MAX, INT_MAX}, std::nullopt},
         {489, 40, 387, 688}},
        {"an asked size wins over the saved place and is not shrunk; the top stays in reach",
         {{kLaptop}, WindowRect{10, 20, 300, 500}, WindowSize{540, 960}},
         {413, 0, 540, 960}},
        {"an asked size on the primary display of two",
         {{kRightOfLaptop, kLaptop}, std::nullopt, WindowSize{400, 400}},
         {2126, 340, 400, 400}},
        {"no display: at the origin",
         {{}, WindowRect{10, 20, 300, 500}, std::nullopt},
         {0, 0, 540, 960}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseWindowRect(c.choice), c.expected) << c.what;
}

TEST(WindowMemory, KeepsEachValueUnderItsOwnKeyAndNothingWhenNeverMoved) {
    platform::MemoryPreferenceStore prefs;
    // An empty store gives no value rather than a zero rectangle, which matches the placement's
    // optional saved place.
    EXPECT_EQ(dotlink::RememberedWindow(prefs), std::nullopt);
    // The negative x must survive the round trip, as it is a real place on a display to the left.
    dotlink::RememberWindow(prefs, {-20, 30, 400, 700});
    EXPECT_EQ(dotlink::RememberedWindow(prefs), (WindowRect{-20, 30, 400, 700}));
    // One entry for each of x, y, width and height.
    EXPECT_EQ(prefs.Entries().size(), 4u);
    // A damaged size is handed on as it is, for the placement to refuse.
    prefs.SetInt("WindowW", -5);
    // Only the width changes, so the other three values do not depend on its key.
    EXPECT_EQ(dotlink::RememberedWindow(prefs), (WindowRect{-20, 30, -5, 700}));
}

}  // namespace
