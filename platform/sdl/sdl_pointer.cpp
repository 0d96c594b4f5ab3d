/*
 * Turns one SDL event into a pointer event in window units and keeps nothing between calls. Mouse
 * positions pass through as they are, while finger positions are scaled up from fractions of the
 * window.
 */
#include "platform/sdl/sdl_pointer.h"

#include <SDL.h>

namespace platform::sdl {

std::optional<WindowPointer> WindowPointerOf(const SDL_Event& event, int windowWidth,
                                             int windowHeight) {
    using Kind = PointerEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also sends a touch as a mouse press; the finger cases below already report it,
            // so letting both through would count one tap twice.
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
                return std::nullopt;
            return WindowPointer{event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                                 PointerEvent::kMouse, static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y)};
        case SDL_MOUSEMOTION:
            // No button is checked here, so a mouse moving with nothing pressed gives a Move too.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return WindowPointer{Kind::Move, PointerEvent::kMouse,
                                 static_cast<float>(event.motion.x),
                                 static_cast<float>(event.motion.y)};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down
                        : event.type == SDL_FINGERUP ? Kind::Up
                                                     : Kind::Move;
            // Finger ids are non-negative, so none collides with the mouse's.
            long long finger =
                static_cast<long long>(event.tfinger.fingerId & 0x7fffffffffffffffLL);
            // In a 540 x 960 window a finger at (0.5, 0.25) lands at (270, 240).
            return WindowPointer{kind, finger, event.tfinger.x * windowWidth,
                                 event.tfinger.y * windowHeight};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace platform::sdl
