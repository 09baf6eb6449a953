#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/HttpMethod.h"

namespace engine {

// One transfer as the client's worker thread runs it: a copy of the request's settings, and
// what came back. The worker owns it from submission until it hands it back finished; the
// main thread never shares it with the worker.
struct HttpJob {
    std::uint64_t id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    int timeoutSeconds = 0;
    bool receiveText = false;
    std::size_t maxBodyBytes = 0;  // the body's limit (set from the request, never 0 here)
    std::string caFile;  // empty: the system's certificate store

    // Filled by the worker.
    CURL* easy = nullptr;
    CURLcode code = CURLE_OK;
    long responseCode = 0;
    std::string text;
    std::size_t bytesReceived = 0;
    bool bodyTooLarge = false;
    std::string setupError;  // set when the transfer could not even start
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
