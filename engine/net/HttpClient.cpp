#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/net/HttpJob.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/HttpWorker.h"

namespace engine {

namespace {

// Which category a failed transfer falls in.
//
// DataProcessingError: an HTTP answer came back whose body cannot be used.
//   WRITE_ERROR           the body went over kMaxBodyBytes (our write callback refused it)
//   FILESIZE_EXCEEDED     the announced body is over kMaxBodyBytes
//   BAD_CONTENT_ENCODING  a compressed body that does not decompress
//   RANGE_ERROR, BAD_DOWNLOAD_RESUME, OUT_OF_MEMORY  an answer we could not take in
// ProtocolError: HTTP_RETURNED_ERROR (not produced, as we read the status ourselves).
// ConnectionError: no completed HTTP exchange. An answer that is not HTTP at all (a malformed
//   status line, which libcurl reads as HTTP/0.9 and refuses as UNSUPPORTED_PROTOCOL, or
//   WEIRD_SERVER_REPLY, or no status) counts here: nothing usable ever arrived. Also
//   everything else, in particular COULDNT_RESOLVE_HOST/PROXY, COULDNT_CONNECT,
//   OPERATION_TIMEDOUT, the SSL_* and PEER_FAILED_VERIFICATION codes (no secure channel),
//   SEND_ERROR/RECV_ERROR (connection reset), GOT_NOTHING and PARTIAL_FILE (the connection
//   closed before a whole answer), TOO_MANY_REDIRECTS, URL_MALFORMAT, HTTP2/HTTP2_STREAM.
HttpResult CategoryOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpResult::Success;
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_RANGE_ERROR:
        case CURLE_BAD_DOWNLOAD_RESUME:
        case CURLE_OUT_OF_MEMORY:
            return HttpResult::DataProcessingError;
        case CURLE_HTTP_RETURNED_ERROR:
            return HttpResult::ProtocolError;
        default:
            return HttpResult::ConnectionError;
    }
}

std::string BodyLimitText(std::size_t limit) {
    if (limit % (1024 * 1024) == 0) return "Response body exceeds " + std::to_string(limit / (1024 * 1024)) + " MiB";
    return "Response body exceeds " + std::to_string(limit) + " bytes";
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    while (!inFlight_.empty()) Abort(*inFlight_.back());
}

void HttpClient::Start(HttpTransfer& t) {
    if (!worker_) worker_ = std::make_unique<HttpWorker>();
    std::unique_ptr<HttpJob> job;
    try {
        inFlight_.reserve(inFlight_.size() + 1);
        job = std::make_unique<HttpJob>();
        job->method = t.method;
        job->url = t.url;
        job->timeoutSeconds = t.timeoutSeconds;
        job->receiveText = t.receiveText;
        job->maxBodyBytes = t.maxBodyBytes;
        job->caFile = caFile_;
    } catch (const std::exception&) {
        t.Finish(HttpResult::ConnectionError, "Out of memory");
        return;
    }
    job->id = nextJob_++;
    t.job = job->id;
    t.client = this;
    inFlight_.push_back(&t);
    worker_->Submit(std::move(job));
}

void HttpClient::Release(HttpTransfer& t) {
    t.client = nullptr;
    t.job = 0;
    inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), &t), inFlight_.end());
}

void HttpClient::Abort(HttpTransfer& t) {
    if (worker_ && t.job != 0) worker_->Cancel(t.job);
    Release(t);
    if (t.result == HttpResult::InProgress) t.Finish(HttpResult::ConnectionError, "Request aborted");
}

bool HttpClient::AnyFinished() const { return worker_ && worker_->HasFinished(); }

void HttpClient::Poll() {
    if (!worker_ || inFlight_.empty()) return;
    for (std::unique_ptr<HttpJob>& job : worker_->TakeFinished()) {
        auto it = std::find_if(inFlight_.begin(), inFlight_.end(), [&](const HttpTransfer* t) { return t->job == job->id; });
        if (it == inFlight_.end()) continue;  // aborted meanwhile
        HttpTransfer& t = **it;
        Release(t);
        if (!job->setupError.empty()) {
            Log::Error("[Http] " + job->setupError);
            t.Finish(HttpResult::ConnectionError, job->setupError);
            continue;
        }
        const long status = job->responseCode;
        t.responseCode = status;
        t.text = std::move(job->text);
        std::string why = job->errorBuffer;  // the worker put the reason in words
        if (job->code != CURLE_OK) {
            if (job->bodyTooLarge || job->code == CURLE_FILESIZE_EXCEEDED) why = BodyLimitText(job->maxBodyBytes);
            t.Finish(CategoryOf(job->code), why);
        } else if (status >= 400) {
            t.Finish(HttpResult::ProtocolError, "HTTP " + std::to_string(status));
        } else if (status < 100) {
            t.Finish(HttpResult::ConnectionError, "No HTTP status in the answer");
        } else {
            t.Finish(HttpResult::Success, std::string());
        }
    }
}

}  // namespace engine
