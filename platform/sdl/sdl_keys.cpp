/*
 * Turns an SDL key press into a game key by searching a small table; a key that is not listed
 * gives nothing.
 */
#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

#include <utility>

namespace platform::sdl {

namespace {

constexpr std::pair<SDL_Keycode, NamedKey> kKeys[] = {
    {SDLK_LEFT, NamedKey::Left},      {SDLK_RIGHT, NamedKey::Right}, {SDLK_UP, NamedKey::Up},
    {SDLK_DOWN, NamedKey::Down},      {SDLK_SPACE, NamedKey::Space}, {SDLK_RETURN, NamedKey::Enter},
    {SDLK_KP_ENTER, NamedKey::Enter}, {SDLK_TAB, NamedKey::Tab},
};

}  // namespace

std::optional<NamedKey> NamedKeyOf(const SDL_KeyboardEvent& key) {
    for (const auto& [code, named] : kKeys) {
        if (key.keysym.sym != code) continue;
        // Tab alone looks at Shift: Shift with an arrow still gives the plain arrow.
        if (named == NamedKey::Tab && (key.keysym.mod & KMOD_SHIFT)) return NamedKey::ShiftTab;
        return named;
    }
    return std::nullopt;
}

}  // namespace platform::sdl
