/*
 * Implements the handle through which game code sets up, sends and reads one web request. The
 * state lives in a heap-allocated HttpTransfer, which Send passes to the client and the client
 * fills in when it completes. The sent flag closes the settings and allows one Send, while the
 * result leaving InProgress is what marks the request as done. Every method first handles an empty
 * handle, whose transfer_ is null.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/platform/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransfer.h"

namespace engine {

namespace {

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

const std::string& EmptyRequestError() {
    static const std::string text = "Empty request";
    return text;
}

// The length check comes first because std::equal reads as many characters of the text as the
// prefix has. The casts matter: tolower is undefined for a negative char.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

// The client holds a raw pointer to the transfer while it is in flight; keeping it on the heap
// lets the handle move without changing that address.
HttpRequest::HttpRequest(HttpMethod method, std::string url) : transfer_(std::make_unique<HttpTransfer>()) {
    transfer_->method = method;
    transfer_->url = std::move(url);
}

HttpRequest::~HttpRequest() { Abort(); }

HttpRequest::HttpRequest(HttpRequest&& other) noexcept = default;

// The old transfer is aborted before it is freed, so its client drops the pointer to it. Without
// the self test, a self-move would abort its own request.
HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        Abort();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

void HttpRequest::SetTimeout(int seconds) {
    if (!transfer_) return;
    if (transfer_->sent) {
        Log::Warning("[Http] The time-out of a request is set before it is sent");
        return;
    }
    transfer_->timeoutSeconds = std::max(0, seconds);
}

void HttpRequest::SetReceiveText(bool receive) {
    if (!transfer_) return;
    if (transfer_->sent) {
        Log::Warning("[Http] What a request receives is set before it is sent");
        return;
    }
    transfer_->receiveText = receive;
}

void HttpRequest::SetMaxBodyBytes(std::size_t bytes) {
    if (!transfer_) return;
    if (transfer_->sent) {
        Log::Warning("[Http] The body limit of a request is set before it is sent");
        return;
    }
    // With the 8 MiB maximum, 0 gives 8 MiB, 1024 stays 1024 and 16 MiB is cut to 8 MiB.
    transfer_->maxBodyBytes = std::min(bytes == 0 ? kMaxBodyBytes : bytes, kMaxBodyBytes);
}

std::size_t HttpRequest::maxBodyBytes() const {
    return transfer_ ? transfer_->maxBodyBytes : kMaxBodyBytes;
}

void HttpRequest::Send(HttpClient& client) {
    if (!transfer_) {
        Log::Error("[Http] Send on an empty request");
        return;
    }
    HttpTransfer& t = *transfer_;
    if (t.sent) {
        Log::Warning("[Http] A request is sent only once: " + t.url);
        return;
    }
    // Set before the address check, so a refused request also counts as sent and cannot be tried
    // again.
    t.sent = true;
    // Only web addresses; anything else would let libcurl reach files or other protocols.
    if (!StartsWithNoCase(t.url, "http://") && !StartsWithNoCase(t.url, "https://")) {
        Log::Warning("[Http] Not an http or https address: \"" + t.url + "\"");
        t.Finish(HttpResult::ConnectionError, "Unsupported address");
        return;
    }
    client.Start(t);
}

void HttpRequest::Abort() {
    if (!transfer_) return;
    HttpTransfer& t = *transfer_;
    // The client pointer is set only while the transfer is in flight: Start sets it, and Release
    // clears it on completion, on abort and when the client is destroyed. A finished request
    // therefore matches neither branch and keeps its result.
    if (t.client) {
        t.client->Abort(t);
    } else if (t.result == HttpResult::InProgress) {
        // Never sent, or sent to nothing: it will not run any more either.
        t.sent = true;
        t.Finish(HttpResult::ConnectionError, "Request aborted");
    }
}

bool HttpRequest::IsDone() const { return !transfer_ || transfer_->result != HttpResult::InProgress; }

HttpMethod HttpRequest::method() const { return transfer_ ? transfer_->method : HttpMethod::Get; }
// The text getters return references into the transfer, so they must not be used after the handle
// is destroyed or assigned over.
const std::string& HttpRequest::url() const { return transfer_ ? transfer_->url : EmptyText(); }
int HttpRequest::timeout() const { return transfer_ ? transfer_->timeoutSeconds : 0; }
HttpResult HttpRequest::result() const { return transfer_ ? transfer_->result : HttpResult::ConnectionError; }
long HttpRequest::responseCode() const { return transfer_ ? transfer_->responseCode : 0; }
const std::string& HttpRequest::error() const { return transfer_ ? transfer_->error : EmptyRequestError(); }
const std::string& HttpRequest::text() const { return transfer_ ? transfer_->text : EmptyText(); }

}  // namespace engine
