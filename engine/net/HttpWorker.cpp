/*
 * Runs HTTP transfers on one thread through libcurl's multi interface, while the main thread only
 * exchanges jobs with it. Submit and Cancel queue on the main thread's side, and Flush moves both
 * queues across when the lock is free. Each round of RunTransfers then takes them, starts and
 * drops jobs, lets libcurl work, moves ended jobs to finished_ and sleeps until there is more to
 * do. A job has one owner at a time, passed along as a unique_ptr: toSubmit_, submitted_,
 * running_, finished_, then the caller of TakeFinished. Without a usable libcurl, FailEveryJob
 * takes the place of that loop.
 */
#include "engine/net/HttpWorker.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "engine/net/HttpRequest.h"

namespace engine {

namespace {

// The longest the worker sleeps with nothing to do; a submission or cancel wakes it at once.
constexpr int kIdleWaitMs = 1000;

// libcurl calls this from inside curl_multi_perform, on the worker thread. It must not throw.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<HttpJob*>(user);
    const size_t bytes = size * count;
    // The min keeps the unsigned subtraction from wrapping below zero. With a limit of 1000 and
    // 900 received, a chunk of 100 still fits and one of 101 is refused.
    if (bytes > job->maxBodyBytes - std::min(job->bytesReceived, job->maxBodyBytes)) {
        job->bodyTooLarge = true;
        return 0;  // a short write stops the transfer with CURLE_WRITE_ERROR
    }
    job->bytesReceived += bytes;
    if (job->receiveText) {
        try {
            job->text.append(data, bytes);
        } catch (const std::exception&) {
            // Running out of memory ends the transfer the same way as passing the limit, since no
            // exception may cross libcurl's C code.
            job->bodyTooLarge = true;
            return 0;
        }
    }
    return bytes;
}

// The easy handle for a job; null (and setupError) when libcurl refuses a setting.
CURL* MakeEasy(const CurlLibrary& curl, HttpJob& job) {
    CURL* easy = curl.easy_init();
    if (!easy) {
        job.setupError = "Could not create the transfer";
        return nullptr;
    }
    CURLcode rc = CURLE_OK;
    // After the first refused option the remaining calls do nothing, so rc still holds the
    // original error when it is checked below.
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl.easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, job.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&job));
    set(CURLOPT_ERRORBUFFER, job.errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_TIMEOUT, static_cast<long>(job.timeoutSeconds));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job.caFile.empty()) set(CURLOPT_CAINFO, job.caFile.c_str());
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, "desa");
    set(CURLOPT_WRITEFUNCTION, &WriteBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&job));
    // The size option lets libcurl refuse a GET early when the server announces too large a body;
    // WriteBody counts what really arrives, announced or not.
    if (job.method == HttpMethod::Head) {
        set(CURLOPT_NOBODY, 1L);
    } else {
        set(CURLOPT_HTTPGET, 1L);
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodyBytes));
    }
    if (rc != CURLE_OK) {
        curl.easy_cleanup(easy);
        job.setupError = std::string("Could not set up a request: ") + curl.easy_strerror(rc);
        return nullptr;
    }
    return easy;
}

}  // namespace

HttpWorker::HttpWorker(std::string library) : library_(std::move(library)) {
    // Started in the body rather than the initialiser list, so every member Run touches is already
    // constructed.
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        curl = curl_;
        multi = multi_;
    }
    Wake(curl, multi);
    if (thread_.joinable()) thread_.join();
}

void HttpWorker::Submit(std::unique_ptr<HttpJob> job) {
    // Goes through the main thread's own list first, so the job is kept if Flush finds the lock
    // taken.
    toSubmit_.push_back(std::move(job));
    Flush();
}

void HttpWorker::Cancel(std::uint64_t id) {
    toCancel_.push_back(id);
    Flush();
}

void HttpWorker::Flush() {
    if (toSubmit_.empty() && toCancel_.empty()) return;
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    {
        std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
        if (!lock) return;  // the next call hands them over
        for (auto& job : toSubmit_) submitted_.push_back(std::move(job));
        for (std::uint64_t id : toCancel_) {
            // The id is passed on even if the job is erased here, because this side cannot tell
            // whether it is still running; Drop ignores ids it does not know.
            cancelled_.push_back(id);
            // A finished job not yet taken is dropped here as well.
            finished_.erase(
                std::remove_if(finished_.begin(), finished_.end(), [&](const auto& j) { return j->id == id; }),
                finished_.end());
        }
        curl = curl_;
        multi = multi_;
    }
    // Reached only after a hand-over; the early return above leaves both lists whole for the next
    // try. The entries of toSubmit_ are empty pointers by now.
    toSubmit_.clear();
    toCancel_.clear();
    Wake(curl, multi);
}

void HttpWorker::Wake(const CurlLibrary* curl, CURLM* multi) {
    // Before libcurl is loaded the thread looks at its lists before it first waits.
    if (multi) curl->multi_wakeup(multi);
    wake_.notify_one();
}

std::vector<std::unique_ptr<HttpJob>> HttpWorker::TakeFinished() {
    // Gives work that met a held lock another chance, even if nothing new is submitted.
    Flush();
    std::vector<std::unique_ptr<HttpJob>> done;
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (lock) done.swap(finished_);
    return done;
}

bool HttpWorker::HasFinished() {
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    return lock && !finished_.empty();
}

void HttpWorker::StartJob(std::unique_ptr<HttpJob> job) {
    job->easy = MakeEasy(*curl_, *job);
    if (job->easy) {
        const CURLMcode mc = curl_->multi_add_handle(multi_, job->easy);
        if (mc == CURLM_OK) {
            const std::uint64_t id = job->id;
            // The map holds pointers, so the HttpJob itself stays at one address. libcurl needs
            // that: the easy handle points at the job and its error buffer until it is cleaned up.
            running_.emplace(id, std::move(job));
            return;
        }
        curl_->easy_cleanup(job->easy);
        job->easy = nullptr;
        job->setupError = curl_->multi_strerror(mc);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(std::move(job));
}

void HttpWorker::Drop(std::uint64_t id) {
    auto it = running_.find(id);
    // Unknown here means the job has already ended or never started.
    if (it == running_.end()) return;
    // The handle leaves the pool before it is freed, and the job goes last because the handle
    // still points into it.
    curl_->multi_remove_handle(multi_, it->second->easy);
    curl_->easy_cleanup(it->second->easy);
    running_.erase(it);
}

void HttpWorker::CollectDone() {
    int queued = 0;
    while (CURLMsg* msg = curl_->multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;  // msg dies with the handle's removal
        void* priv = nullptr;
        curl_->easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
        auto* job = static_cast<HttpJob*>(priv);
        auto it = job ? running_.find(job->id) : running_.end();
        curl_->multi_remove_handle(multi_, easy);
        if (it == running_.end() || it->second.get() != job) {
            curl_->easy_cleanup(easy);  // not one of ours any more; never expected, but do not leak it
            continue;
        }
        job->code = code;
        // Must come before the cleanup, as the response code is stored in the handle.
        curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &job->responseCode);
        curl_->easy_cleanup(easy);
        // The reason in words, here: the main thread never calls into libcurl.
        if (code != CURLE_OK && job->errorBuffer[0] == '\0')
            std::snprintf(job->errorBuffer, sizeof job->errorBuffer, "%s", curl_->easy_strerror(code));
        job->easy = nullptr;
        std::unique_ptr<HttpJob> owned = std::move(it->second);
        running_.erase(it);
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(owned));
    }
}

void HttpWorker::Run() {
    std::string error;
    const CurlLibrary* curl = CurlLibrary::Load(library_, error);
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    if (curl && !multi) error = "Could not create the transfer pool";
    {
        // Until this block runs, Flush sees a null multi_ and only notifies wake_. Afterwards
        // neither pointer changes, so this thread reads them without the lock.
        std::lock_guard<std::mutex> lock(mutex_);
        curl_ = curl;
        multi_ = multi;
    }
    if (!multi) return FailEveryJob(error + "; web requests fail");
    RunTransfers();
    Shutdown();
}

void HttpWorker::FailEveryJob(const std::string& why) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The wait releases the lock while asleep, which is when the main thread can hand jobs
        // over.
        wake_.wait(lock, [this] { return stopping_ || !submitted_.empty() || !cancelled_.empty(); });
        if (stopping_) return;
        // Nothing runs; a job cancelled before it was looked at never comes back (Flush
        // dropped the finished ones already).
        for (auto& job : submitted_) {
            if (std::find(cancelled_.begin(), cancelled_.end(), job->id) != cancelled_.end()) continue;
            job->setupError = why;
            finished_.push_back(std::move(job));
        }
        submitted_.clear();
        cancelled_.clear();
    }
}

void HttpWorker::RunTransfers() {
    for (;;) {
        std::vector<std::unique_ptr<HttpJob>> submitted;
        std::vector<std::uint64_t> cancelled;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            submitted.swap(submitted_);
            cancelled.swap(cancelled_);
        }
        // Starting comes before dropping so that a job submitted and cancelled in the same batch
        // is found in running_ and removed before multi_perform gets to it.
        for (auto& job : submitted) StartJob(std::move(job));
        for (std::uint64_t id : cancelled) Drop(id);
        int running = 0;
        if (curl_->multi_perform(multi_, &running) != CURLM_OK) {
            // The pool failed: every running job ends with a connection error.
            for (auto& [id, job] : running_) {
                curl_->multi_remove_handle(multi_, job->easy);
                curl_->easy_cleanup(job->easy);
                job->easy = nullptr;
                job->setupError = "Transfer pool failed";
                std::lock_guard<std::mutex> lock(mutex_);
                finished_.push_back(std::move(job));
            }
            running_.clear();
        }
        CollectDone();
        // A multi_wakeup sent while this thread was busy above makes this call return at once, so
        // a hand-over made after the swap does not wait out the full second.
        curl_->multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

// Runs on the worker thread once its loop has ended. The easy handles must go before the pool they
// belong to, and their jobs are destroyed unreported.
void HttpWorker::Shutdown() {
    for (auto& [id, job] : running_) {
        curl_->multi_remove_handle(multi_, job->easy);
        curl_->easy_cleanup(job->easy);
    }
    running_.clear();
    curl_->multi_cleanup(multi_);
}

}  // namespace engine
