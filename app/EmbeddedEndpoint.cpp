/*
 * Runs a local HTTP server on the loopback address whose answers can be switched, while it runs,
 * between normal replies and several kinds of network failure. Each connection's request head is
 * read here first, which decides whether it is counted and whether a failure mode handles it on
 * the raw socket. Otherwise the head is replayed to cpp-httplib, which parses it and calls the one
 * catch-all handler. Connections are served away from the thread that controls the endpoint, so
 * modes and the stop flag are atomics and the JSON routes are under a mutex. Waits are cut into
 * short slices so that stopping is noticed quickly.
 */
#include "app/EmbeddedEndpoint.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/platform/Log.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProbePath = "/generate_204";
constexpr int kSliceMs = 20;                 // how often a waiting connection looks at Stop()
constexpr auto kHeadTimeout = std::chrono::seconds(5);
// Tested before each read of at most 2048 bytes, so a head that ends within the last read may
// reach 16384 + 2048 = 18432 bytes.
constexpr std::size_t kMaxHeadBytes = 16 * 1024;
constexpr int kIoTimeoutMs = 5000;
constexpr auto kTrickleInterval = std::chrono::milliseconds(100);

enum class Wait { Ready, Timeout, Closed };

// Waits up to timeoutMs for the socket to become readable (or writable).
Wait WaitFor(int fd, short events, int timeoutMs) {
    // A hang-up alone (POLLHUP) counts as Ready, not Closed: data may still be waiting, and the
    // following recv reports the end by returning 0. A signal restarts the wait with the full
    // timeout.
    pollfd p{fd, events, 0};
    int n;
    do {
        n = ::poll(&p, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    if (n == 0) return Wait::Timeout;
    if (n < 0 || (p.revents & (POLLERR | POLLNVAL)) != 0) return Wait::Closed;
    return Wait::Ready;
}

// Loops because send may take only part of the data. The timeout applies to each wait, not to the
// whole transfer, and -1 can mean that some bytes did go out. MSG_NOSIGNAL turns a write to a
// closed peer into an error instead of a SIGPIPE that would end the process.
ssize_t SendAll(int fd, const char* data, std::size_t size) {
    std::size_t sent = 0;
    while (sent < size) {
        if (WaitFor(fd, POLLOUT, kIoTimeoutMs) != Wait::Ready) return -1;
        ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        sent += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(sent);
}

// Reads what is there without waiting; false once the peer has closed or failed.
bool DrainInput(int fd) {
    // The input is thrown away; left unread it would keep the socket readable, and the callers'
    // poll would return at once every time instead of waiting.
    char buffer[1024];
    for (;;) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) continue;
        if (n == 0) return false;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void Address(const sockaddr_storage& addr, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(addr);
        ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
        port = ntohs(a.sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(addr);
        ::inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
        port = ntohs(a.sin6_port);
    }
    ip = text;
}

// A connection's socket for cpp-httplib's request processing, replaying the request head we
// have already read from it first.
// Waiting gives up early when the endpoint stops.
class PrefixedSocketStream : public httplib::Stream {
public:
    // Neither the socket nor the flag is owned: the caller closes the socket, and the flag must
    // outlive the stream.
    PrefixedSocketStream(int fd, std::string prefix, const std::atomic<bool>& stopping)
        : fd_(fd), prefix_(std::move(prefix)), stopping_(stopping) {}

    bool is_readable() const override { return offset_ < prefix_.size() || WaitUntilStopped(POLLIN); }
    bool is_writable() const override { return WaitUntilStopped(POLLOUT); }

    // One call serves either the prefix or the socket, never both. With a 100-byte prefix and a
    // size of 40, successive calls give 40, 40 and 20 bytes, and the fourth is the first to touch
    // the socket.
    ssize_t read(char* ptr, size_t size) override {
        if (offset_ < prefix_.size()) {
            const size_t n = std::min(size, prefix_.size() - offset_);
            std::memcpy(ptr, prefix_.data() + offset_, n);
            offset_ += n;
            return static_cast<ssize_t>(n);
        }
        if (!is_readable()) return -1;
        ssize_t n;
        do {
            n = ::recv(fd_, ptr, size, 0);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    using httplib::Stream::write;

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t length = sizeof addr;
        if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &length) == 0) Address(addr, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t length = sizeof addr;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) == 0) Address(addr, ip, port);
    }
    socket_t socket() const override { return fd_; }

private:
    bool WaitUntilStopped(short events) const {
        // At most 5000 / 20 = 250 slices, so a stop is seen after about 20 ms instead of after the
        // full five seconds.
        for (int waited = 0; waited < kIoTimeoutMs && !stopping_.load(); waited += kSliceMs) {
            const Wait w = WaitFor(fd_, events, kSliceMs);
            if (w != Wait::Timeout) return w == Wait::Ready;
        }
        return false;
    }

    int fd_;
    std::string prefix_;
    size_t offset_ = 0;
    const std::atomic<bool>& stopping_;
};

// The path of a request head's first line ("GET /generate_204?x HTTP/1.1"), without a query.
std::string RequestPath(const std::string& head) {
    // For "GET /generate_204?x HTTP/1.1" the spaces are at 3 and 19, which gives the 15 characters
    // "/generate_204?x"; the query mark at 13 then cuts it to "/generate_204". A line without a
    // space gives an empty path, which matches no mode and is left to cpp-httplib.
    const size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const size_t start = line.find(' ');
    if (start == std::string::npos) return {};
    const size_t end = line.find(' ', start + 1);
    std::string target = line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    const size_t query = target.find('?');
    if (query != std::string::npos) target.resize(query);
    return target;
}

}  // namespace

// cpp-httplib's server, with each accepted connection passing through us first: a probe in
// one of the misbehaving modes is answered here on the raw socket, everything else goes on to
// cpp-httplib's own request processing.
class EmbeddedEndpoint::Server : public httplib::Server {
public:
    explicit Server(EmbeddedEndpoint& owner) : owner_(owner) {
        Get(".*", [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); });
    }

private:
    bool Stopping() const { return owner_.stopping_.load(); }

    // Takes over the socket, so it has to be closed here on every way out, including after an
    // exception.
    bool process_and_close_socket(socket_t sock) override {
        bool orderly = true;
        try {
            orderly = Serve(sock);
        } catch (...) {
            // Only this connection fails (out of memory, say). Nothing is logged: the engine
            // log belongs to the main thread, and the client sees the connection close.
        }
        // Skipped for a reset: shutdown would start an orderly close, whereas the zero linger time
        // set in Reset takes effect in the close that follows.
        if (orderly) ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return true;
    }

    // False when the connection is to be reset rather than closed in order.
    bool Serve(int sock) {
        std::string head;
        // An incomplete head is closed without an answer and is not counted.
        if (!ReadHead(sock, head)) return true;
        const std::string path = RequestPath(head);
        const std::atomic<ProbeMode>* modeOf = nullptr;
        if (path == kProbePath) {
            // Counted before the mode is looked at, so requests that are hung, reset or garbled
            // count too.
            ++owner_.probeRequests_;
            modeOf = &owner_.probeMode_;
        } else if (path == kSupportersPath) {
            ++owner_.supportersRequests_;
            modeOf = &owner_.supportersMode_;
        }
        if (modeOf) {
            switch (modeOf->load()) {
                // The atomic itself is passed, not the value read above, so the waiting loop sees
                // a later change of mode.
                case ProbeMode::Hang: Hang(sock, *modeOf); return true;
                case ProbeMode::Reset: Reset(sock); return false;
                case ProbeMode::Malformed: Malformed(sock); return true;
                case ProbeMode::Trickle: Trickle(sock, *modeOf); return true;
                default: break;
            }
        }
        // The head may carry bytes from beyond the blank line, since reads are not cut there;
        // replaying all of it loses nothing.
        PrefixedSocketStream stream(sock, std::move(head), owner_.stopping_);
        bool closed = false;
        // One request per connection: with keep-alive, a second request would be handled inside
        // cpp-httplib without passing the counting and mode check above.
        process_request(stream, /*close_connection=*/true, closed, nullptr);
        return true;
    }

    // Reads up to the blank line that ends the request head; false when the client closes,
    // sends too much, takes too long, or the endpoint stops.
    bool ReadHead(int sock, std::string& head) {
        // One deadline for the whole head, so a client that sends a byte now and then cannot
        // extend it.
        const auto deadline = Clock::now() + kHeadTimeout;
        char buffer[2048];
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (Stopping() || Clock::now() >= deadline || head.size() > kMaxHeadBytes) return false;
            const Wait w = WaitFor(sock, POLLIN, kSliceMs);
            if (w == Wait::Timeout) continue;
            if (w == Wait::Closed) return false;
            ssize_t n = ::recv(sock, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            head.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    // Never answers. Ends when the client goes away, the mode changes or the endpoint stops.
    void Hang(int sock, const std::atomic<ProbeMode>& mode) {
        // A mode change does not get the waiting client an answer; the connection is just closed
        // in order.
        while (!Stopping() && mode.load() == ProbeMode::Hang) {
            const Wait w = WaitFor(sock, POLLIN, kSliceMs);
            if (w == Wait::Closed) return;
            if (w == Wait::Ready && !DrainInput(sock)) return;
        }
    }

    // Closing with a zero linger time sends a reset instead of an orderly close.
    void Reset(int sock) {
        linger option{1, 0};
        ::setsockopt(sock, SOL_SOCKET, SO_LINGER, &option, sizeof option);
    }

    void Malformed(int sock) {
        // The status code is not a number, so the line breaks the HTTP grammar. The size less one
        // leaves out the string's terminating zero.
        static constexpr char kAnswer[] = "HTTP/1.1 abc Malformed\r\nContent-Length: 0\r\n\r\n";
        SendAll(sock, kAnswer, sizeof kAnswer - 1);
    }

    // A status line, then one byte of a header line that never ends, every 100 ms.
    void Trickle(int sock, const std::atomic<ProbeMode>& mode) {
        static constexpr char kStart[] = "HTTP/1.1 200 OK\r\nX-Trickle: ";
        if (SendAll(sock, kStart, sizeof kStart - 1) < 0) return;
        auto next = Clock::now() + kTrickleInterval;
        while (!Stopping() && mode.load() == ProbeMode::Trickle) {
            const Wait w = WaitFor(sock, POLLIN, kSliceMs);
            if (w == Wait::Closed) return;
            if (w == Wait::Ready && !DrainInput(sock)) return;
            if (Clock::now() >= next) {
                // Does not wait: if the client has stopped reading and the send buffer is full,
                // the send fails and the connection ends.
                if (::send(sock, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1) return;
                // Counted from the planned time, not from now, so small delays do not add up and
                // the pace stays at about ten bytes a second.
                next += kTrickleInterval;
            }
        }
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        if (request.path == kProbePath) {
            switch (owner_.probeMode()) {
                case ProbeMode::Ok204: response.status = 204; return;
                case ProbeMode::Ok200: response.status = 200; response.set_content("OK", "text/plain"); return;
                case ProbeMode::NotFound404: response.status = 404; response.set_content("Not Found", "text/plain"); return;
                case ProbeMode::Error500:
                    response.status = 500;
                    response.set_content("Internal Server Error", "text/plain");
                    return;
                default:
                    // The mode changed to a misbehaving one after this connection was accepted.
                    response.status = 503;
                    return;
            }
        }
        if (request.path == kSupportersPath) {
            switch (owner_.supportersMode()) {
                case ProbeMode::NotFound404: response.status = 404; response.set_content("Not Found", "text/plain"); return;
                case ProbeMode::Error500:
                    response.status = 500;
                    response.set_content("Internal Server Error", "text/plain");
                    return;
                // The two Ok modes go on to the JSON routes below, so this path needs a body
                // registered with AddJsonRoute; without one it answers 404.
                case ProbeMode::Ok204:
                case ProbeMode::Ok200: break;
                default: response.status = 503; return;
            }
        }
        std::string body;
        if (owner_.FindJsonRoute(request.path, body)) {
            response.status = 200;
            response.set_content(std::move(body), "application/json");
            return;
        }
        response.status = 404;
        response.set_content("Not Found", "text/plain");
    }

    EmbeddedEndpoint& owner_;
};

const char* EmbeddedEndpoint::ProbeModeName(ProbeMode mode) {
    switch (mode) {
        case ProbeMode::Ok204: return "Ok204";
        case ProbeMode::Ok200: return "Ok200";
        case ProbeMode::NotFound404: return "NotFound404";
        case ProbeMode::Error500: return "Error500";
        case ProbeMode::Hang: return "Hang";
        case ProbeMode::Reset: return "Reset";
        case ProbeMode::Malformed: return "Malformed";
        case ProbeMode::Trickle: return "Trickle";
    }
    // Reached only for a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new mode is not listed.
    return "Ok204";
}

EmbeddedEndpoint::EmbeddedEndpoint() = default;

// A std::thread destroyed while still joinable terminates the process, so the listener is joined
// first.
EmbeddedEndpoint::~EmbeddedEndpoint() { Stop(); }

// A running endpoint just returns its port; 0 means that starting failed, with the reason logged.
int EmbeddedEndpoint::Start() {
    if (port_ != 0) return port_;
    try {
        stopping_ = false;
        auto server = std::make_unique<Server>(*this);
        // Binding happens before the thread starts, so the system-chosen port is known and a
        // failure can be returned to the caller.
        const int port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            engine::Log::Error("[Endpoint] Could not listen on 127.0.0.1");
            return 0;
        }
        // The thread uses the plain pointer because the unique_ptr is moved into server_ below;
        // the object itself stays where it is.
        Server* s = server.get();
        thread_ = std::thread([s] { s->listen_after_bind(); });
        // Stop() only reaches a server whose accept loop has begun; wait for it (briefly).
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!s->is_running() && Clock::now() < deadline) std::this_thread::yield();
        server_ = std::move(server);
        port_ = port;
        return port_;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Endpoint] Could not start: ") + e.what());
        return 0;
    }
}

void EmbeddedEndpoint::Stop() {
    if (!server_) return;
    // The order matters: the flag first ends the waiting connections, then the accept loop is
    // stopped, and the join comes before the server is destroyed because the thread still uses it.
    // Clearing the port and the flag last lets Start() run again.
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    port_ = 0;
    stopping_ = false;
}

// The path needs its own leading slash, and the port is 0 unless the endpoint is running.
std::string EmbeddedEndpoint::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void EmbeddedEndpoint::AddJsonRoute(std::string path, std::string body) {
    std::lock_guard<std::mutex> lock(routesMutex_);
    // A second body for the same path replaces the first, and may be set while the endpoint is
    // running.
    jsonRoutes_[std::move(path)] = std::move(body);
}

bool EmbeddedEndpoint::FindJsonRoute(const std::string& path, std::string& body) const {
    std::lock_guard<std::mutex> lock(routesMutex_);
    auto it = jsonRoutes_.find(path);
    if (it == jsonRoutes_.end()) return false;
    // Copied under the lock, so the caller can build its response while routes change; on a miss
    // the body is left untouched.
    body = it->second;
    return true;
}

}  // namespace app
