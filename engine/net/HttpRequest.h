#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/time/WaitCondition.h"
#include "engine/net/HttpMethod.h"
#include "engine/net/HttpResult.h"

namespace engine {

class HttpClient;
struct HttpTransfer;

// One web request: a move-only handle that owns its transfer.
//
//   engine::HttpRequest request(engine::HttpMethod::Head, url);
//   request.SetTimeout(5);
//   request.Send(world().Get<engine::HttpClient>());
//   co_await engine::Until(request);
//   if (request.result() == engine::HttpResult::Success) ...
//
// The request is released on every path: destroying the handle (also when the routine that
// holds it is stopped) aborts a transfer still in flight, removes it from its client and frees
// it. Everything happens on the main thread; the client's Poll() moves transfers forward and
// completes them, so a request becomes done only inside Poll() (or at once in Send() when it
// cannot start at all).
//
// A moved-from handle is empty: it counts as done with a ConnectionError, so nothing waits on
// it forever, and Send() on it only logs an error.
class HttpRequest : public WaitCondition {
public:
    // The largest body accepted; a longer answer ends as DataProcessingError.
    static constexpr std::size_t kMaxBodyBytes = 8u * 1024u * 1024u;

    HttpRequest(HttpMethod method, std::string url);
    ~HttpRequest() override;
    HttpRequest(HttpRequest&& other) noexcept;
    HttpRequest& operator=(HttpRequest&& other) noexcept;  // aborts the request it replaces
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Settings, before Send(). Time-out in whole seconds for the whole exchange; 0 (or less)
    // means none.
    void SetTimeout(int seconds);
    // Keep the answer's body as text(); otherwise it is read and dropped.
    void SetReceiveText(bool receive);
    // A smaller limit for this request's body (at most kMaxBodyBytes; 0 restores it); a longer
    // answer ends as DataProcessingError.
    void SetMaxBodyBytes(std::size_t bytes);
    std::size_t maxBodyBytes() const;

    // Starts the transfer on the client of a world. Once per request.
    void Send(HttpClient& client);
    // Stops a transfer in flight and frees it; the request ends as ConnectionError
    // ("Request aborted"), and so does one never sent (it cannot be sent any more).
    // Nothing happens to a request that is already done.
    void Abort();

    bool IsDone() const;
    bool IsReady() const override { return IsDone(); }

    HttpMethod method() const;
    const std::string& url() const;
    int timeout() const;
    HttpResult result() const;
    // The HTTP status of the last answer, 0 when none came.
    long responseCode() const;
    // Why the request failed, empty on success.
    const std::string& error() const;
    // The body, when SetReceiveText(true) was given.
    const std::string& text() const;

private:
    std::unique_ptr<HttpTransfer> transfer_;
};

}  // namespace engine
