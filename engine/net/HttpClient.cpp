#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <string>

#include "engine/core/platform/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransfer.h"

namespace engine {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) Log::Error(std::string("[Http] libcurl failed to start: ") + curl_easy_strerror(code));
    });
}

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

std::string BodyLimitText() {
    return "Response body exceeds " + std::to_string(HttpRequest::kMaxBodyBytes / (1024 * 1024)) + " MiB";
}

// libcurl calls this from inside curl_multi_perform, on the main thread. It must not throw.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t bytes = size * count;
    if (bytes > HttpRequest::kMaxBodyBytes - std::min(t->bytesReceived, HttpRequest::kMaxBodyBytes)) {
        t->bodyTooLarge = true;
        return 0;  // a short write stops the transfer with CURLE_WRITE_ERROR
    }
    t->bytesReceived += bytes;
    if (t->receiveText) {
        try {
            t->text.append(data, bytes);
        } catch (const std::exception&) {
            t->bodyTooLarge = true;
            return 0;
        }
    }
    return bytes;
}

}  // namespace

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("[Http] Could not create the transfer pool; web requests will fail");
}

HttpClient::~HttpClient() {
    while (!inFlight_.empty()) Abort(*inFlight_.back());
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Default() {
    static HttpClient client;
    return client;
}

void HttpClient::Start(HttpTransfer& t) {
    if (!multi_) {
        t.Finish(HttpResult::ConnectionError, "No transfer pool");
        return;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        t.Finish(HttpResult::ConnectionError, "Could not create the transfer");
        return;
    }
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, t.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    set(CURLOPT_ERRORBUFFER, t.errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_TIMEOUT, static_cast<long>(t.timeoutSeconds));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, "desa");
    set(CURLOPT_WRITEFUNCTION, &WriteBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    if (t.method == HttpMethod::Head) {
        set(CURLOPT_NOBODY, 1L);
    } else {
        set(CURLOPT_HTTPGET, 1L);
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpRequest::kMaxBodyBytes));
    }
    if (rc != CURLE_OK) {
        curl_easy_cleanup(easy);
        Log::Error(std::string("[Http] Could not set up a request: ") + curl_easy_strerror(rc));
        t.Finish(HttpResult::ConnectionError, curl_easy_strerror(rc));
        return;
    }
    try {
        inFlight_.reserve(inFlight_.size() + 1);
    } catch (const std::exception&) {
        curl_easy_cleanup(easy);
        t.Finish(HttpResult::ConnectionError, "Out of memory");
        return;
    }
    CURLMcode mc = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    if (mc != CURLM_OK) {
        curl_easy_cleanup(easy);
        t.Finish(HttpResult::ConnectionError, curl_multi_strerror(mc));
        return;
    }
    t.easy = easy;
    t.client = this;
    inFlight_.push_back(&t);
}

void HttpClient::Release(HttpTransfer& t) {
    if (t.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    t.client = nullptr;
    inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), &t), inFlight_.end());
}

void HttpClient::Abort(HttpTransfer& t) {
    Release(t);
    if (t.result == HttpResult::InProgress) t.Finish(HttpResult::ConnectionError, "Request aborted");
}

void HttpClient::Poll() {
    if (!multi_ || inFlight_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    CURLMcode mc = curl_multi_perform(multi, &running);
    if (mc != CURLM_OK) {
        // The pool itself failed; nothing in it can finish any more.
        const std::string why = curl_multi_strerror(mc);
        Log::Error("[Http] Transfer pool failed: " + why);
        while (!inFlight_.empty()) {
            HttpTransfer& t = *inFlight_.back();
            Release(t);
            t.Finish(HttpResult::ConnectionError, why);
        }
        return;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;  // msg dies with the handle's removal
        void* priv = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
        auto* t = static_cast<HttpTransfer*>(priv);
        if (!t || t->easy != easy) {
            // Not one of ours any more; never expected, but do not leak it.
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            continue;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        t->responseCode = status;
        std::string why = t->errorBuffer[0] != '\0' ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(code));
        Release(*t);
        if (code != CURLE_OK) {
            if (t->bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) why = BodyLimitText();
            t->Finish(CategoryOf(code), why);
        } else if (status >= 400) {
            t->Finish(HttpResult::ProtocolError, "HTTP " + std::to_string(status));
        } else if (status < 100) {
            t->Finish(HttpResult::ConnectionError, "No HTTP status in the answer");
        } else {
            t->Finish(HttpResult::Success, std::string());
        }
    }
}

}  // namespace engine
