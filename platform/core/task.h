#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's standard library still keeps coroutines under std::experimental.
#include <experimental/coroutine>
#endif
#include <exception>
#include <utility>

namespace platform {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

// A resumable task (coroutine) the runtime drives between frames. It runs at once when started,
// up to its first wait, like a coroutine started on a game host.
class Task {
public:
    enum class Wait { None, EndOfFrame, Seconds };

    struct promise_type {
        Wait wait = Wait::None;
        float seconds = 0;
        std::exception_ptr error;

        Task get_return_object() {
            return Task(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Runs to the next wait; rethrows what the task threw.
    void Resume() {
        handle_.promise().wait = Wait::None;
        handle_.resume();
        if (auto error = handle_.promise().error) {
            handle_.promise().error = nullptr;
            std::rethrow_exception(error);
        }
    }
    Wait Waiting() const { return handle_.promise().wait; }
    float WaitSeconds() const { return handle_.promise().seconds; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().wait = Task::Wait::EndOfFrame; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        h.promise().wait = Task::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
