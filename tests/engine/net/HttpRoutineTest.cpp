/*
 * Runs HTTP requests inside engine routines against a local endpoint and checks how they end. A
 * component's coroutine sends a request, suspends until it is done, then stores the outcome in
 * fields the test reads. The tests drive this by stepping the runtime, since the routine moves on
 * through frames. The in-flight count of the world's HTTP client shows whether a transfer is still
 * held or was aborted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/EmbeddedEndpoint.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace {

struct Prober : engine::Component {
    std::string url;
    engine::HttpResult result = engine::HttpResult::InProgress;
    bool finished = false;
    engine::Routine Probe() {
        // The request is a local of the coroutine, so it lives in the routine's frame and goes
        // when that frame is destroyed, even halfway through the await.
        engine::HttpRequest request(engine::HttpMethod::Head, url);
        request.SetTimeout(30);
        request.Send(world().Get<engine::HttpClient>());
        co_await engine::Until(request);
        // Reached only if the await completes: a stopped routine leaves the result at InProgress
        // and finished false.
        result = request.result();
        finished = true;
    }
};

class HttpRoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(endpoint.Start(), 0);
        prober = engine::GameObject::Create("Prober")->AddComponent<Prober>();
        prober->url = endpoint.url("/generate_204");
    }
    // Steps frames until `done` holds, for at most ten seconds of wall time.
    bool StepUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            runtime.Step();
            std::this_thread::yield();
        }
        return true;
    }

    // Declared before the runtime, so it is destroyed after it and outlives transfers still open
    // at teardown.
    app::EmbeddedEndpoint endpoint;
    engine::Runtime runtime;
    Prober* prober = nullptr;
};

TEST_F(HttpRoutineTest, ARoutineAwaitsItsRequestAcrossFrames) {
    prober->StartRoutine(prober->Probe());
    EXPECT_FALSE(prober->finished);
    ASSERT_TRUE(StepUntil([&] { return prober->finished; }));
    EXPECT_EQ(prober->result, engine::HttpResult::Success);
    EXPECT_EQ(engine::Runtime::Current().Get<engine::HttpClient>().InFlightCount(), 0u);
}

TEST_F(HttpRoutineTest, StoppingTheRoutineOrDestroyingItsObjectAbortsTheTransfer) {
    endpoint.SetProbeMode(app::EmbeddedEndpoint::ProbeMode::Hang);
    auto handle = prober->StartRoutine(prober->Probe());
    runtime.Step();
    EXPECT_EQ(engine::Runtime::Current().Get<engine::HttpClient>().InFlightCount(), 1u);
    // Stopping has to abort at once, as no step runs before the count is read; destroying the
    // object below is given one step first.
    prober->StopRoutine(handle);
    EXPECT_EQ(engine::Runtime::Current().Get<engine::HttpClient>().InFlightCount(), 0u);

    prober->StartRoutine(prober->Probe());
    runtime.Step();
    EXPECT_EQ(engine::Runtime::Current().Get<engine::HttpClient>().InFlightCount(), 1u);
    engine::Object::Destroy(prober->gameObject());
    runtime.Step();
    EXPECT_EQ(engine::Runtime::Current().Get<engine::HttpClient>().InFlightCount(), 0u);
}

}  // namespace
