#pragma once

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace testsupport {

// Polls like the frame loop does until the request is done; false if that takes longer than
// ten seconds (a hang).
inline bool PollUntilDone(engine::HttpClient& client, const engine::HttpRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.IsDone()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        std::this_thread::yield();
    }
    return true;
}

}  // namespace testsupport
