#pragma once

#include <coroutine>
#include <memory>
#include <vector>

namespace engine {

class Component;
class WaitCondition;
struct RoutineState;

// The return type of a step routine:  engine::Routine Blink() { co_await engine::NextFrame(); }
// A Routine does nothing until a component starts it with StartRoutine, which then owns it.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // co_await SubRoutine(): starts it on the awaiting routine's component and waits for it.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition, Routine };

// The scheduler's record of one running routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0.0;             // game or real time at which a seconds wait ends
    long long requestFrame = 0;     // frame in which the wait began
    const WaitCondition* condition = nullptr;
    bool running = false;           // its code is executing now
    bool stopRequested = false;
    bool finished = false;
    std::vector<std::shared_ptr<RoutineState>> waiters;  // routines awaiting this one
};

// An observer of a routine: it can tell whether the routine still runs and stop it,
// but never keeps it alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop() const;
    const std::weak_ptr<RoutineState>& state() const { return state_; }

    // co_await handle: wait until that routine has ended (at once if it already has).
    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_.lock()}; }

private:
    std::weak_ptr<RoutineState> state_;
};

struct Routine::ChildAwaiter {
    Routine child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resume in the next frame, after the per-frame calls.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after every after-frame call.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled game time have passed.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of unscaled time have passed; the time scale does not matter.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume in the first frame whose routine phase finds the condition ready.
struct Until {
    const WaitCondition& condition;
    explicit Until(const WaitCondition& c) : condition(c) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
