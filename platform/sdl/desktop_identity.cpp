#include "platform/sdl/desktop_identity.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/render/app_icon.h"

namespace platform::sdl {

namespace {

// Large enough for a task switcher; a desktop scales it down for a title bar.
constexpr int kWindowIconSize = 128;

}  // namespace

void NameWindowsAfter(const char* appId) {
    // SDL reads these from the environment when its video starts, before any hint would count.
    ::setenv("SDL_VIDEO_X11_WMCLASS", appId, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId, 0);
}

void SetGameIcon(SDL_Window* window) {
    render::PixelBuffer icon = render::DrawAppIcon(kWindowIconSize, false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    // A window without its icon still plays: the desktop shows its entry's or a generic one.
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace platform::sdl
