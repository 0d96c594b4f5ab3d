#pragma once

#include <deque>

#include "platform/core/input.h"

namespace platform {

// One pointer event in game screen pixels (bottom-left origin). The mouse is finger -1.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    long long finger = kMouse;
    Vec2 position;
    bool touch = false;  // a finger on the screen, not a mouse or a trackpad
    static constexpr long long kMouse = -1;
};

// Turns the window's pointer events into the game's one primary pointer, frame by frame. The
// first button or finger down is the pointer until it lifts; others are ignored meanwhile.
// A frame takes at most one press or one release: a click that comes and goes between two
// frames still gives the game a frame with the pointer held. A lift away from where the last
// frame held the pointer (a quick drag that moves and lifts between two frames) first gives a
// frame held at the lift's point, and the lift in the next: the game sees every point it ends on.
class PointerTracker {
public:
    void Push(const PointerEvent& event) { queue_.push_back(event); }
    // This frame's pointer: pressed and released flags cleared, then the waiting events
    // applied up to the second change of the button.
    void BeginFrame(InputState& input);
    bool Down() const { return owner_ != kNobody; }

private:
    static constexpr long long kNobody = -2;
    // False when the event must wait for the next frame.
    bool Apply(const PointerEvent& event, InputState& input);

    std::deque<PointerEvent> queue_;
    long long owner_ = kNobody;
    Vec2 heldAt_;  // the pointer's position when this frame began
};

}  // namespace platform
