#pragma once

#include <vector>

namespace engine {

class HttpRequest;
struct HttpTransfer;

// Runs web requests on libcurl's multi interface. The runtime owns one (Default()) and calls
// Poll() once per frame; tests make their own. Main thread only.
//
// Poll() never blocks: it moves every transfer forward as far as the sockets allow and
// completes the finished ones. Destroying the client aborts whatever is still in flight; the
// requests' handles stay valid and read as aborted.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& Default();

    void Poll();
    // Requests sent and not yet done; the host paces frames to the wall clock while it is > 0.
    int InFlightCount() const { return static_cast<int>(inFlight_.size()); }

private:
    friend class HttpRequest;

    void Start(HttpTransfer& transfer);
    void Abort(HttpTransfer& transfer);
    void Release(HttpTransfer& transfer);

    void* multi_ = nullptr;  // CURLM*
    std::vector<HttpTransfer*> inFlight_;
};

}  // namespace engine
