#pragma once

struct SDL_Window;

namespace platform::sdl {

// Names the windows this process opens after the desktop entry `appId` (its file name without
// ".desktop"): X11's window class and Wayland's application id, by which a desktop finds the
// entry's name and icon for the window. Must run before SDL starts its video; a class the
// environment already asks for (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) is kept.
void NameWindowsAfter(const char* appId);

// Gives the window the game's icon, for the desktops that show a window's own icon (title
// bars, task switchers) rather than its entry's.
void SetGameIcon(SDL_Window* window);

}  // namespace platform::sdl
