#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class HttpRequest;
class HttpWorker;
struct HttpTransfer;

// Runs web requests on libcurl's multi interface. Called from the main thread only. A system
// of the runtime (world().Get<HttpClient>()), polled once per frame, first in the input phase;
// tests may make their own and poll it by hand.
//
// The transfers run on a worker thread of the client's own (HttpWorker, started with the first
// request), so that connecting and TLS set-up (the certificate store, the handshake) never
// take a frame. Poll() never blocks: it completes, on the main thread, the requests whose
// transfers finished since the last frame. Destroying the client aborts whatever is still in
// flight; the requests' handles stay valid and read as aborted.
class HttpClient : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 10}};

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;


    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase) override { Poll(); }

    void Poll();
    // Trust the certificates of this PEM file instead of the system's store (a test server, a
    // pinned endpoint). Certificates are always verified. For requests sent after the call.
    void SetCaFile(std::string path) { caFile_ = std::move(path); }
    // Requests sent and not yet done; the host paces frames to the wall clock while it is > 0.
    int InFlightCount() const { return static_cast<int>(inFlight_.size()); }
    // A request's transfer has finished, to be completed by the next Poll().
    bool AnyFinished() const;

private:
    friend class HttpRequest;

    void Start(HttpTransfer& transfer);
    void Abort(HttpTransfer& transfer);
    void Release(HttpTransfer& transfer);

    std::unique_ptr<HttpWorker> worker_;
    std::uint64_t nextJob_ = 1;
    std::string caFile_;
    std::vector<HttpTransfer*> inFlight_;
};

}  // namespace engine
