#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpJob.h"

namespace engine {

// The thread on which an HttpClient's transfers run: name resolution, connecting, TLS set-up
// (loading the certificate store, the handshake) and the exchange all happen here, so none of
// it lands in a frame. The main thread hands jobs over and takes finished ones back; the two
// share only three short lists under one lock, never held while a transfer runs, and the main
// thread only ever tries the lock: when the worker holds it, what the main thread has to hand
// over waits in its own lists until the next call, and nothing is taken back this frame.
//
// The thread loads libcurl (CurlLibrary) before its first transfer. When it cannot, every job
// comes back with that reason as its setupError, and the game is offline.
class HttpWorker {
public:
    explicit HttpWorker(std::string library = CurlLibrary::kDefaultName);
    ~HttpWorker();  // stops the thread; transfers still running are dropped
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(std::unique_ptr<HttpJob> job);
    // The job ends unreported (its result is never handed back).
    void Cancel(std::uint64_t id);
    // The jobs finished since the last call, in the order they finished.
    std::vector<std::unique_ptr<HttpJob>> TakeFinished();
    // Some job has finished and waits to be taken (false also while the worker holds the lock).
    bool HasFinished();

private:
    void Flush();
    // Wakes the thread (from the main thread); mutex_ not held.
    void Wake(const CurlLibrary* curl, CURLM* multi);
    void Run();
    // Without libcurl: every job handed over comes back failed with this reason.
    void FailEveryJob(const std::string& why);
    void RunTransfers();
    void Shutdown();
    void StartJob(std::unique_ptr<HttpJob> job);
    void Drop(std::uint64_t id);
    void CollectDone();

    const std::string library_;
    // The main thread's own, not yet handed over.
    std::vector<std::unique_ptr<HttpJob>> toSubmit_;
    std::vector<std::uint64_t> toCancel_;
    // Shared, under mutex_.
    std::mutex mutex_;
    std::vector<std::unique_ptr<HttpJob>> submitted_;
    std::vector<std::uint64_t> cancelled_;
    std::vector<std::unique_ptr<HttpJob>> finished_;
    bool stopping_ = false;
    // Set once by the thread when libcurl is loaded (null when it is not).
    const CurlLibrary* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    std::condition_variable wake_;  // wakes a thread without libcurl
    // The worker thread's own.
    std::map<std::uint64_t, std::unique_ptr<HttpJob>> running_;
    std::thread thread_;
};

}  // namespace engine
