// core: timed routines as C++20 coroutines.
//   Routine Spawn() { co_await Wait(0.5f); ... co_await NextFrame(); }
//   StartCoroutine(Spawn());
// A routine runs at once up to its first wait, then the frame loop resumes it after Update
// and the delayed calls. Its frame belongs to the behaviour that started it: deactivating the
// object stops it, destroying the object destroys the frame; it is never resumed afterwards.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace kp {

struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::None;
    std::int64_t untilTicks = 0;  // GameTime / RealTime
    std::int64_t afterFrame = 0;  // NextFrame
    std::function<bool()> until;  // Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    // Hands the frame over to the scheduler.
    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Identifies a started routine for StopCoroutine; 0 means none.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (stops while the time scale is 0).
detail::WaitAwaiter Wait(float seconds);
// Waits `seconds` of real time, whatever the time scale.
detail::WaitAwaiter WaitRealtime(float seconds);
// Waits until the next frame's routine step.
detail::WaitAwaiter NextFrame();
// Waits until `condition` holds, checked once a frame.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace kp
