#pragma once
// Routines: C++20 coroutines started by a component, resumed by the engine loop, ended
// with their component, their object's deactivation or their scene.
//
//   Routine Column::FlySet() {
//       for (...) { ...; co_await Wait(Constants::COMPLETION); }
//   }
//   StartCoroutine(FlySet());
//
// A routine runs synchronously up to its first wait when started. `co_await Other()` runs
// another routine to its end as part of this one.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace spider {

enum class WaitKind { None, Seconds, Frame, EndOfFrame, Until };

// The run state of one started routine, shared by it and the routines it awaits.
struct RoutineState {
    std::coroutine_handle<> current;  // the innermost suspended routine
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;
    int64_t suspendFrame = 0;
    std::function<bool()> until;
    bool finished = false;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.state) p.state->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();  // logs it and ends the whole routine
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().continuation = parent;
        h_.promise().state = parent.promise().state;
        return h_;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Wait this many seconds of game time (at least until the next frame).
inline detail::WaitAwaiter Wait(double seconds) { return {WaitKind::Seconds, seconds, {}}; }
// Wait until the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, {}}; }
// Wait until the end of this frame, after every update.
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Wait until the condition holds, tested once a frame.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

// Identifies a started routine, to stop it.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace spider
