#include "engine/net/HttpWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

std::unique_ptr<HttpJob> Job(std::uint64_t id) {
    auto job = std::make_unique<HttpJob>();
    job->id = id;
    job->url = "http://127.0.0.1:9/";
    job->timeoutSeconds = 5;
    job->maxBodyBytes = 1024;
    return job;
}

// What the worker hands back until `count` jobs came (ten seconds at most: a hang).
std::vector<std::unique_ptr<HttpJob>> TakeUntil(HttpWorker& worker, std::size_t count) {
    std::vector<std::unique_ptr<HttpJob>> done;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (done.size() < count && std::chrono::steady_clock::now() < deadline) {
        for (auto& job : worker.TakeFinished()) done.push_back(std::move(job));
        std::this_thread::yield();
    }
    return done;
}

// A machine without libcurl is offline: every request fails with the reason, none is lost or
// hangs, a cancelled one never comes back, and the worker stops cleanly.
TEST(HttpWorkerTest, WithoutLibcurlEveryJobComesBackFailedWithTheReason) {
    HttpWorker worker("libdesa-test-no-such-curl.so.4");
    worker.Submit(Job(1));
    worker.Submit(Job(2));
    worker.Cancel(2);
    worker.Submit(Job(3));
    auto done = TakeUntil(worker, 2);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0]->id, 1u);
    EXPECT_EQ(done[1]->id, 3u);
    for (const auto& job : done) {
        EXPECT_NE(job->setupError.find("libcurl could not be loaded"), std::string::npos) << job->setupError;
        EXPECT_NE(job->setupError.find("libdesa-test-no-such-curl.so.4"), std::string::npos) << job->setupError;
        EXPECT_NE(job->setupError.find("web requests fail"), std::string::npos) << job->setupError;
    }
    // Later jobs fail the same way; job 2 stays gone.
    worker.Submit(Job(4));
    done = TakeUntil(worker, 1);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]->id, 4u);
    EXPECT_FALSE(done[0]->setupError.empty());
    EXPECT_FALSE(worker.HasFinished());
}

}  // namespace
}  // namespace engine
