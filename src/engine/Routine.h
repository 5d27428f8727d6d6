#pragma once
// Timed game logic written top to bottom: a routine is a coroutine started by a component, that waits in
// game time, in frames or for a condition, and is stopped with its owner (disabled or destroyed).
//
//   Engine::Routine Playback() { co_await Engine::WaitSeconds{3}; ... co_await Engine::WaitFrames{2}; }
//   StartRoutine(Playback());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct RoutineWait {
    double seconds = 0;
    bool unscaled = false;
    int64_t frames = 1;
    std::function<bool()> condition;
    // A wait of a routine that only redraws a view each frame until a known moment (a tween's end, in
    // the wait's time base): a headless time jump may pass over its frames up to that moment. Negative:
    // every resume counts.
    double redrawOnlyUntil = -1;
    // The condition can only come true through input (a click): frames with nothing in them cannot
    // make it hold, so a headless time jump may pass over them.
    bool conditionAwaitsInput = false;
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
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

namespace detail {
template <class Self>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = static_cast<const Self*>(this)->ToWait(); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time (scaled by the time scale).
struct WaitSeconds : detail::WaitAwaiter<WaitSeconds> {
    double seconds = 0;
    explicit WaitSeconds(double s) : seconds(s) {}
    RoutineWait ToWait() const { return RoutineWait{seconds, false, 1, {}}; }
};

// Seconds of unscaled time (not slowed or sped up by the battle speed).
struct WaitRealSeconds : detail::WaitAwaiter<WaitRealSeconds> {
    double seconds = 0;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    RoutineWait ToWait() const { return RoutineWait{seconds, true, 1, {}}; }
};

// A number of frames; WaitFrames{1} resumes in the next frame.
struct WaitFrames : detail::WaitAwaiter<WaitFrames> {
    int64_t frames = 1;
    explicit WaitFrames(int64_t n) : frames(n < 1 ? 1 : n) {}
    RoutineWait ToWait() const { return RoutineWait{0, false, frames, {}}; }
};

// The next frame, for a routine that only redraws a view until the given moment (game time, or
// unscaled time for unscaled routines): headless time jumps may pass over the frames before it.
struct WaitRedrawFrame : detail::WaitAwaiter<WaitRedrawFrame> {
    double until = 0;
    bool unscaled = false;
    WaitRedrawFrame(double until, bool unscaled) : until(until), unscaled(unscaled) {}
    RoutineWait ToWait() const { return RoutineWait{0, unscaled, 1, {}, until}; }
};

// Until the condition holds, checked once per frame from the next frame on.
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    RoutineWait ToWait() const { return RoutineWait{0, false, 1, condition}; }
};

// Until the condition holds, for a condition only a player's input can make true (a tap counted by a
// click handler), checked once per frame from the next frame on. Unlike WaitUntil, it lets headless
// time jumps pass over the quiet frames in between.
struct WaitForInput : detail::WaitAwaiter<WaitForInput> {
    std::function<bool()> condition;
    explicit WaitForInput(std::function<bool()> c) : condition(std::move(c)) {}
    RoutineWait ToWait() const {
        RoutineWait wait{0, false, 1, condition};
        wait.conditionAwaitsInput = true;
        return wait;
    }
};

}  // namespace Engine
