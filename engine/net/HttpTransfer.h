#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>
#include <utility>

#include "engine/net/HttpMethod.h"
#include "engine/net/HttpResult.h"

namespace engine {

class HttpClient;

// The state of one web request, shared by the request's handle (HttpRequest) and the client
// that runs its transfer. It lives on the heap so that moving the handle never moves it:
// libcurl keeps pointers to it (write data, private data, error buffer) while in flight.
struct HttpTransfer {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    int timeoutSeconds = 0;  // 0 = no time-out
    bool receiveText = false;

    bool sent = false;
    HttpResult result = HttpResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::string text;

    // While in flight: the client running it and its easy handle; both null otherwise.
    HttpClient* client = nullptr;
    CURL* easy = nullptr;
    std::size_t bytesReceived = 0;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    void Finish(HttpResult finalResult, std::string message) {
        result = finalResult;
        error = std::move(message);
    }
};

}  // namespace engine
