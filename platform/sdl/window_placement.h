#pragma once

#include <optional>
#include <vector>

namespace platform::sdl {

// A window's place on the desktop in screen coordinates (window units): the top-left corner
// of its inside, without the frame, and its size.
struct WindowRect {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowSize {
    int width = 0, height = 0;
};

// The window's shape when nothing else is known: the game's own portrait 9:16.
inline constexpr WindowSize kDefaultWindow{540, 960};
// Below this the game's text cannot be read; a remembered size this small is a damaged one.
inline constexpr WindowSize kSmallestWindow{90, 90};

struct WindowChoice {
    // Each display's usable area (without panels and docks); the first is the primary one.
    std::vector<WindowRect> displays;
    // Where the window was last time, if it was remembered.
    std::optional<WindowRect> saved;
    // A size the player asked for at start: it wins over the remembered place.
    std::optional<WindowSize> asked;
};

// Where to open the window. An asked size is centred on the primary display. Else the
// remembered place is kept when it is on a display and fits it (moved just inside when it hangs
// over an edge). Else the default shape, shrunk to at most 90 % of the primary display's usable
// height and width, is centred there. A window larger than its display keeps its top-left
// corner on it; with no display at all it opens at the origin.
WindowRect ChooseWindowRect(const WindowChoice& choice);

}  // namespace platform::sdl
