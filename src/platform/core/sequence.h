#pragma once
// Timed sequences: C++20 coroutines owned by their component.
//
//   Sequence Blink() { Show(); co_await Wait(0.5f); Hide(); }
//   StartSequence(Blink());
//
// Starting one runs its body at once up to its first wait. Awaiters only record what they wait for;
// the owner's scheduler resumes the coroutine on the main thread in the frame loop, never inline.
// A wait registered in a frame is first checked in the next frame's sequence pass.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace gw {

struct WaitState {
    enum class Kind { None, Scaled, Unscaled, Frame, Until };
    Kind kind = Kind::None;
    double remaining = 0;
    uint64_t frame = 0;  // frame in which the wait began
    std::function<bool()> until;
};

class Sequence {
public:
    struct promise_type {
        WaitState wait;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Handlers never throw; a sequence that does simply ends.
        void unhandled_exception() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }

    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled time (frozen at time scale 0).
inline detail::WaitAwaiter Wait(float seconds) { return {{WaitState::Kind::Scaled, seconds, 0, {}}}; }
// Waits `seconds` of unscaled time (runs during pause).
inline detail::WaitAwaiter WaitUnscaled(float seconds) { return {{WaitState::Kind::Unscaled, seconds, 0, {}}}; }
// Waits for the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitState::Kind::Frame, 0, 0, {}}}; }
// Waits until `done` answers true, polled once per frame (web requests, scene loads).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> done) {
    return {{WaitState::Kind::Until, 0, 0, std::move(done)}};
}

}  // namespace gw
