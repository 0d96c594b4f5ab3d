#pragma once

#include <functional>
#include <utility>

namespace platform {

// How a lower part of the game tells the part above it that something happened, without knowing
// it: the part that assembles the game connects one handler. Raising an event with nothing
// connected does nothing, so a controller runs on its own (in a tool or a test) with nobody to
// tell. Raising never allocates; only connecting may.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Replaces the handler connected before, if any.
    void Connect(Handler handler) { handler_ = std::move(handler); }
    void Disconnect() { handler_ = nullptr; }
    bool Connected() const { return static_cast<bool>(handler_); }

    void operator()(Args... args) const {
        if (handler_) handler_(std::forward<Args>(args)...);
    }

private:
    Handler handler_;
};

}  // namespace platform
