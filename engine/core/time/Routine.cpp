/*
 * Ties coroutines to the scheduler of their owner's world. Each await_suspend records what the
 * routine waits for: a point in the frame, a time, a condition or another routine. Awaiting a
 * Routine starts it under the parent's owner and lists the parent among its waiters. RoutineHandle
 * refers to a routine weakly, so it may outlive it.
 */
#include "engine/core/time/Routine.h"

#include <exception>
#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/time/WaitCondition.h"

namespace engine {

namespace {

// A routine runs in the world of the component that owns it.
Runtime& WorldOf(const RoutineState* state) { return state->owner->world(); }

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    // A routine that throws ends there; the error never crosses into the frame loop.
    try {
        // Rethrows the exception in flight so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended with an error: ") + e.what(), state ? state->owner : nullptr);
    } catch (...) {
        Log::Error("A routine ended with an unknown error.", state ? state->owner : nullptr);
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed first, and the source is emptied, since two owners
        // would destroy one frame twice.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), {}}; }

bool Routine::ChildAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* parent = h.promise().state;
    started = WorldOf(parent).routines().Start(parent->owner, std::move(child));
    // The child may already have finished inside Start, and a waiter added after that could be
    // left waiting, so the parent joins the list only while the child is unfinished.
    auto target = started.state().lock();
    if (!target || target->finished) return false;  // ran to its end at once: go on
    parent->wait = WaitKind::Routine;
    target->waiters.push_back(RoutineScheduler::Own(parent));
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() const {
    if (auto s = state_.lock(); s && !s->finished) WorldOf(s.get()).routines().Stop(s);
}

// A null or finished target does not suspend, which is why await_suspend can use target unchecked.
bool RoutineHandle::Awaiter::await_ready() const noexcept { return !target || target->finished; }

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState* self = h.promise().state;
    self->wait = WaitKind::Routine;
    target->waiters.push_back(RoutineScheduler::Own(self));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    WorldOf(h.promise().state).routines().Wait(h.promise().state, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    WorldOf(h.promise().state).routines().Wait(h.promise().state, WaitKind::EndOfFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& rt = WorldOf(h.promise().state);
    // Passes a deadline, not a duration: 2 seconds asked for at game time 10 gives 12. Game time
    // stands still at time scale 0.
    rt.routines().Wait(h.promise().state, WaitKind::GameSeconds, rt.clock().time() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& rt = WorldOf(h.promise().state);
    rt.routines().Wait(h.promise().state, WaitKind::RealSeconds, rt.clock().unscaledTime() + seconds);
}

bool Until::await_ready() const noexcept { return condition.IsReady(); }

void Until::await_suspend(Routine::Handle h) const {
    // Passes a pointer, not a copy, so this awaiter must live through the wait; a temporary in the
    // co_await expression does, inside the coroutine frame.
    WorldOf(h.promise().state).routines().Wait(h.promise().state, WaitKind::Condition, 0.0, &condition);
}

}  // namespace engine
