#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/time/Routine.h"

namespace engine {

class Component;

// Runs the step routines of every component. One per runtime; the frame order decides when
// each kind of wait is looked at (see Runtime::Step).
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAllOf(Component* owner);

    // Registration by the awaitables; `state` is the suspended routine.
    void Wait(RoutineState* state, WaitKind kind, double until = 0.0, const WaitCondition* condition = nullptr);

    // Next-frame, seconds and condition waits that are due.
    void ResumeFrameWaits(long long frame, double gameTime, double realTime);
    // End-of-frame waits registered before this call.
    void ResumeEndOfFrameWaits();

    // The frame now running; waits registered in it resume in a later frame.
    void SetFrame(long long frame) { frame_ = frame; }

    std::size_t runningCount() const { return count_; }
    // Used by tests: nothing waits in any list.
    bool idle() const { return waiting_.empty() && endOfFrame_.empty(); }

private:
    friend struct RoutineHandle::Awaiter;
    friend struct Routine::ChildAwaiter;
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    static std::shared_ptr<RoutineState> Own(RoutineState* state);

    // The running routines of each component, in the order they started. Kept here rather than
    // in the component, which stays small for the frame dispatch (see Component).
    std::unordered_map<const Component*, std::vector<std::shared_ptr<RoutineState>>> byOwner_;
    std::vector<std::shared_ptr<RoutineState>> waiting_;
    std::vector<std::shared_ptr<RoutineState>> endOfFrame_;
    std::vector<std::shared_ptr<RoutineState>> scratch_;
    std::size_t count_ = 0;
    long long frame_ = 0;
};

}  // namespace engine
