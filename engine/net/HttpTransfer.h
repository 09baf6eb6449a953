#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/net/HttpMethod.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

namespace engine {

class HttpClient;

// The state of one web request, shared by the request's handle (HttpRequest) and the client
// that runs its transfer. It lives on the heap so that moving the handle never moves it: the
// client keeps a pointer to it while in flight. Main thread only; the transfer itself runs on
// the client's worker as a copy (HttpJob).
struct HttpTransfer {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    int timeoutSeconds = 0;  // 0 = no time-out
    bool receiveText = false;
    std::size_t maxBodyBytes = HttpRequest::kMaxBodyBytes;

    bool sent = false;
    HttpResult result = HttpResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::string text;

    // While in flight: the client running it and the id of its job there; none otherwise.
    HttpClient* client = nullptr;
    std::uint64_t job = 0;

    void Finish(HttpResult finalResult, std::string message) {
        result = finalResult;
        error = std::move(message);
    }
};

}  // namespace engine
