/*
 * Runs coroutines in step with the frame. Start makes a shared record for a routine and resumes it
 * at once; when its code suspends, an awaitable calls Wait, which files the record in one of two
 * lists until a later frame phase takes it out again. A routine that returns or is stopped ends in
 * Finish, which destroys the coroutine and resumes the routines awaiting it. Resuming runs game
 * code that may call back into the scheduler, so flags and lists are updated before control is
 * handed over.
 */
#include "engine/core/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/object/Component.h"
#include "engine/core/time/WaitCondition.h"

namespace engine {

namespace {
// Seconds waits compare accumulated frame times; allow for the rounding of the sums.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler() {
    waiting_.reserve(256);
    endOfFrame_.reserve(64);
    scratch_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() = default;

// Needs a state already held by a shared_ptr, as Start makes it; the promise itself keeps only a
// raw pointer.
std::shared_ptr<RoutineState> RoutineScheduler::Own(RoutineState* state) { return state->shared_from_this(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine || !owner) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    state->handle.promise().state = state.get();
    state->owner = owner;
    // Recorded before the first Resume, because a routine that never waits reaches Finish inside
    // that call and is taken out again there.
    byOwner_[owner].push_back(state);
    ++count_;
    RoutineHandle handle(state);
    Resume(state);  // runs at once up to its first wait
    return handle;
}

void RoutineScheduler::Wait(RoutineState* state, WaitKind kind, double until, const WaitCondition* condition) {
    state->wait = kind;
    state->until = until;
    state->condition = condition;
    state->requestFrame = frame_;
    auto own = Own(state);
    if (kind == WaitKind::EndOfFrame)
        endOfFrame_.push_back(std::move(own));
    else
        waiting_.push_back(std::move(own));
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->finished || state->stopRequested) {
        Finish(state);
        return;
    }
    // Cleared before resuming, since the code may register its next wait during resume() and that
    // value must survive.
    state->wait = WaitKind::None;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done() || state->stopRequested) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) return;
    // Set first, so that a Stop made while the locals are being destroyed returns early instead of
    // destroying the coroutine twice.
    state->finished = true;
    state->wait = WaitKind::None;
    if (state->handle) {
        auto h = state->handle;
        state->handle = {};
        h.destroy();  // ends the routine's locals: requests it holds are released here
    }
    if (count_ > 0) --count_;
    if (auto owned = byOwner_.find(state->owner); owned != byOwner_.end()) {
        auto& list = owned->second;
        list.erase(std::remove(list.begin(), list.end(), state), list.end());
        if (list.empty()) byOwner_.erase(owned);
    }
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    // Waiters continue inside this call, not in the next frame. One that was stopped meanwhile is
    // skipped.
    for (auto& w : waiters)
        if (!w->finished && !w->stopRequested && w->wait == WaitKind::Routine) Resume(w);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) return;
    if (state->running) {
        state->stopRequested = true;  // it ends when its code next waits or returns
        return;
    }
    state->stopRequested = true;
    Finish(state);
}

void RoutineScheduler::StopAllOf(Component* owner) {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) return;
    auto list = owned->second;  // Finish takes each out of the owner's list
    for (auto& s : list) s->stopRequested = true;  // none of them may resume another
    for (auto& s : list)
        if (!s->running) Finish(s);
}

void RoutineScheduler::ResumeFrameWaits(long long frame, double gameTime, double realTime) {
    if (waiting_.empty()) return;
    scratch_.swap(waiting_);  // waits registered while resuming go to the (now empty) list
    for (auto& s : scratch_) {
        // Stopping a waiting routine leaves its record in the list; it is dropped here.
        if (s->finished) continue;
        bool due = false;
        // A wait registered in frame 10 is first looked at in frame 11, even a wait of zero
        // seconds.
        if (frame > s->requestFrame) {
            switch (s->wait) {
                case WaitKind::NextFrame: due = true; break;
                case WaitKind::GameSeconds: due = gameTime + kTimeEpsilon >= s->until; break;
                case WaitKind::RealSeconds: due = realTime + kTimeEpsilon >= s->until; break;
                case WaitKind::Condition: due = !s->condition || s->condition->IsReady(); break;
                default: due = false; break;
            }
        }
        if (due)
            Resume(s);
        else
            waiting_.push_back(std::move(s));
    }
    scratch_.clear();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    if (endOfFrame_.empty()) return;
    std::vector<std::shared_ptr<RoutineState>> due;
    due.swap(endOfFrame_);
    for (auto& s : due)
        if (!s->finished) Resume(s);
    // Keep the capacity of the list for the next frame when nothing new arrived.
    if (endOfFrame_.empty()) {
        // The swap hands the emptied vector back with its storage, so the next frame's waits need
        // no new allocation.
        due.clear();
        endOfFrame_.swap(due);
    }
}

}  // namespace engine
