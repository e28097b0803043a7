#pragma once
// Routines: a component's function that runs across frames, written as a C++20 coroutine.
//
//   Platform::Routine Breathe() {
//       while (true) { ...; co_await Platform::WaitEndOfFrame{}; }
//   }
//   StartRoutine(Breathe());
//
// A started routine runs at once up to its first wait. Waits in seconds use game time; every
// routine stands still while the time scale is 0. Coroutine frames come from a pool, so starting
// routines in play allocates nothing once the pool has grown.
#include <coroutine>
#include <cstddef>
#include <exception>

namespace Platform {

enum class WaitKind : unsigned char { None, Seconds, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;  // game time when a Seconds wait ends
        float seconds = 0;
        std::exception_ptr error;  // what ended it, when something was thrown

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine over to the engine's scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// co_await WaitSeconds{s}: ends once s seconds of game time have passed (s <= 0: next frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await WaitNextFrame{}: resumes in the routines phase of the next frame.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// co_await WaitEndOfFrame{}: resumes after this frame is drawn.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

}  // namespace Platform
