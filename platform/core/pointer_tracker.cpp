#include "platform/core/pointer_tracker.h"

namespace platform {

void PointerTracker::BeginFrame(InputState& input) {
    input.pressedThisFrame = input.releasedThisFrame = false;
    heldAt_ = input.position;
    while (!queue_.empty() && Apply(queue_.front(), input))
        queue_.pop_front();
}

bool PointerTracker::Apply(const PointerEvent& event, InputState& input) {
    bool changedThisFrame = input.pressedThisFrame || input.releasedThisFrame;
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            if (owner_ != kNobody) return true;  // a second finger or button: ignored
            if (changedThisFrame) return false;
            owner_ = event.finger;
            input.position = event.position;
            input.touch = event.touch;
            input.pressedThisFrame = input.held = true;
            return true;
        case PointerEvent::Kind::Move:
            // A mouse moving with no button down still shows where it is.
            if (event.finger == owner_ ||
                (owner_ == kNobody && event.finger == PointerEvent::kMouse))
                input.position = event.position;
            return true;
        case PointerEvent::Kind::Up:
            if (event.finger != owner_) return true;
            if (changedThisFrame) return false;
            // A lift somewhere the game has not yet seen the pointer held: this frame holds it
            // there, so a stroke reaches the last box before it ends, and the lift comes next.
            if (event.position.x != heldAt_.x || event.position.y != heldAt_.y) {
                input.position = event.position;
                return false;
            }
            owner_ = kNobody;
            input.position = event.position;
            input.releasedThisFrame = true;
            input.held = false;
            return true;
    }
    return true;
}

}  // namespace platform
