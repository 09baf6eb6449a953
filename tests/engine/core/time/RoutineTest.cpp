/*
 * Runs coroutines on a component and checks when each kind of wait resumes and what ends a routine
 * early. The fixture makes one host object in a fresh runtime; a test starts a routine on it,
 * steps frames by hand, and reads counters or flags that the routine writes. The routines hold
 * references to the test's locals, so those locals must live until the last step. Routines end by
 * returning, by a stop through the handle, by deactivating or destroying their object, or by
 * throwing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/time/WaitCondition.h"

namespace {

// Logs each LateUpdate, so that a routine writing to the same log shows its place within the
// frame.
struct Host : engine::Component {
    std::vector<std::string> log;
    void LateUpdate() override { log.push_back("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    // The runtime member is built before this body runs, so there is a world to create the object
    // in. go and host are plain pointers into that world; a test that destroys the object must not
    // use them afterwards.
    RoutineTest() {
        go = engine::GameObject::Create("host");
        host = go->AddComponent<Host>();
    }
    engine::Runtime runtime;
    engine::GameObject* go;
    Host* host;
};

engine::Routine WaitGame(float seconds, long long& resumedAt, double& timeAt) {
    co_await engine::WaitForSeconds(seconds);
    resumedAt = engine::Runtime::Current().clock().frameCount();
    timeAt = engine::Runtime::Current().clock().unscaledTime();
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScale) {
    runtime.clock().SetTimeScale(0.5f);
    long long frame = -1;
    double at = 0;
    host->StartRoutine(WaitGame(10.0f, frame, at));
    // At half speed 10 game seconds take 20 real ones, so after 19.9 s the frame still holds its
    // starting -1. The next 0.2 s crosses the mark, and the resume may be late by at most one
    // frame of 1/60 s.
    runtime.StepSeconds(19.9);
    EXPECT_EQ(frame, -1);
    runtime.StepSeconds(0.2);
    EXPECT_NEAR(at, 20.0, 1.0 / 60 + 1e-9);
}

engine::Routine WaitReal(float seconds, double& timeAt) {
    co_await engine::WaitForSecondsRealtime(seconds);
    timeAt = engine::Runtime::Current().clock().unscaledTime();
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
    // With game time standing still a WaitForSeconds would never end; the real-time wait still
    // ends after 2 s.
    runtime.clock().SetTimeScale(0.0f);
    double at = -1;
    host->StartRoutine(WaitReal(2.0f, at));
    runtime.StepSeconds(2.1);
    EXPECT_NEAR(at, 2.0, 1.0 / 60 + 1e-9);
}

engine::Routine EndOfFrameThenLog(Host* h) {
    co_await engine::EndOfFrame();
    h->log.push_back("end-of-frame");
    co_await engine::NextFrame();
    h->log.push_back("next-frame");
}

TEST_F(RoutineTest, EndOfFrameRunsAfterEveryLateUpdate) {
    runtime.Step();  // host started
    // Drops the "late" of the starting frame. The next frame then logs late and end-of-frame; the
    // one after it logs next-frame before its own late, since that wait resumes ahead of
    // LateUpdate.
    host->log.clear();
    host->StartRoutine(EndOfFrameThenLog(host));
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"late", "end-of-frame", "next-frame", "late"}));
}

engine::Routine Child(int& steps) {
    co_await engine::NextFrame();
    ++steps;
    co_await engine::NextFrame();
    ++steps;
}

engine::Routine Parent(int& steps, bool& after) {
    co_await Child(steps);
    // Checked at the moment of resuming, so after is true only if both steps of the child had
    // already run.
    after = steps == 2;
}

engine::Routine ParentOfHandle(engine::RoutineHandle child, bool& after) {
    co_await child;
    after = true;
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    int steps = 0;
    bool after = false;
    host->StartRoutine(Parent(steps, after));
    runtime.Step();
    EXPECT_FALSE(after);
    // The second step takes the child to its end, and the parent goes on in that same frame and
    // not one later.
    runtime.Step();
    EXPECT_TRUE(after);

    int steps2 = 0;
    bool after2 = false;
    auto child = host->StartRoutine(Child(steps2));
    // Here the child runs as a routine of its own and the parent waits on its handle, unlike
    // above, where the parent awaits the routine object directly.
    host->StartRoutine(ParentOfHandle(child, after2));
    runtime.StepFrames(2);
    EXPECT_TRUE(after2);
}

// Has no end of its own, so ticks equals the number of frames it was resumed in.
engine::Routine Forever(int& ticks) {
    for (;;) {
        co_await engine::NextFrame();
        ++ticks;
    }
}

TEST_F(RoutineTest, StopByHandleEndsItAndTheHandleSaysSo) {
    int ticks = 0;
    auto h = host->StartRoutine(Forever(ticks));
    runtime.StepFrames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(h.IsRunning());
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    runtime.StepFrames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingDoesNot) {
    int ticks = 0;
    auto h = host->StartRoutine(Forever(ticks));
    host->SetEnabled(false);
    runtime.StepFrames(2);
    EXPECT_EQ(ticks, 2);
    go->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    go->SetActive(true);
    // Activating the object again does not bring the routine back: ticks stays at the 2 it had.
    runtime.StepFrames(2);
    EXPECT_EQ(ticks, 2);
}

// The world keeps each component's routines apart: ending one component's leaves another's
// running, also for a component made where a destroyed one was.
TEST_F(RoutineTest, EachComponentEndsOnlyItsOwnRoutines) {
    int mine = 0, other = 0, newer = 0;
    auto* otherGo = engine::GameObject::Create("other");
    auto h = host->StartRoutine(Forever(mine));
    auto otherHandle = otherGo->AddComponent<Host>()->StartRoutine(Forever(other));
    runtime.Step();
    // The object is gone at once, without waiting for a frame, so the component made next may be
    // given the same memory.
    engine::Object::DestroyImmediate(go);
    EXPECT_FALSE(h.IsRunning());
    auto* newGo = engine::GameObject::Create("newer");
    auto newHandle = newGo->AddComponent<Host>()->StartRoutine(Forever(newer));
    runtime.StepFrames(2);
    newGo->SetActive(false);
    runtime.StepFrames(2);
    EXPECT_FALSE(newHandle.IsRunning());
    EXPECT_TRUE(otherHandle.IsRunning());
    EXPECT_EQ(mine, 1);   // the one frame before its object went
    EXPECT_EQ(newer, 2);  // the two frames before its object was deactivated
    // One frame before the destruction, two with the newer object active and two after its
    // deactivation: 1 + 2 + 2.
    EXPECT_EQ(other, 5);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsRoutinesAndRunsTheirCleanup) {
    // Lives inside the coroutine, so its destructor runs only when the suspended coroutine itself
    // is destroyed; that is how the test sees the cleanup.
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    };
    bool released = false;
    // The flag is passed as a parameter because a coroutine copies its parameters into its own
    // frame, while captures would stay in the lambda object.
    auto routine = [](bool* flag) -> engine::Routine {
        Guard g{flag};
        for (;;) co_await engine::NextFrame();
    };
    auto h = host->StartRoutine(routine(&released));
    runtime.Step();
    engine::Object::Destroy(go);
    runtime.Step();
    EXPECT_TRUE(released);
    EXPECT_FALSE(h.IsRunning());
}

engine::Routine StopsItself(engine::RoutineHandle* self, int& after) {
    // The handle is assigned only after StartRoutine returns, so the routine takes its address and
    // waits a frame before using it.
    co_await engine::NextFrame();
    self->Stop();
    ++after;  // runs on to its next wait
    co_await engine::NextFrame();
    ++after;
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
    int after = 0;
    engine::RoutineHandle self;
    self = host->StartRoutine(StopsItself(&self, after));
    runtime.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
}

struct Flag : engine::WaitCondition {
    // The routine refers to this object while it waits, so the test can change ready between
    // frames and the next check sees it.
    bool ready = false;
    bool IsReady() const override { return ready; }
};

engine::Routine WaitFlag(const Flag& f, bool& done) {
    co_await engine::Until(f);
    done = true;
}

TEST_F(RoutineTest, ConditionWaitResumesInTheFirstFrameThatFindsItReady) {
    Flag f;
    bool done = false;
    host->StartRoutine(WaitFlag(f, done));
    runtime.StepFrames(2);
    EXPECT_FALSE(done);
    f.ready = true;
    runtime.Step();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ARoutineThatThrowsEndsWithoutBreakingTheFrame) {
    auto bad = []() -> engine::Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    };
    auto h = host->StartRoutine(bad());
    // The first frame resumes the routine and it throws; the second shows that frames still run
    // afterwards.
    runtime.StepFrames(2);
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
