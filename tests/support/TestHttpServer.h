#pragma once

#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// A real HTTP server on 127.0.0.1 (cpp-httplib) for tests of the game's web requests: it
// answers the connectivity check at "/generate_204" as its mode says, from its own thread. The
// mode may change at any time; each connection carries one request.
class TestHttpServer {
public:
    enum class Mode {
        Ok204,        // 204, empty body (the default)
        Ok200,        // 200 with a short text body
        NotFound404,
        Error500,
        Hang,         // never answers, until the mode changes or the server stops
        Reset,        // resets each connection at once
        Malformed,    // a status line that is not HTTP
        Trickle,      // a status line, then a header line that never ends, a byte every 100 ms
    };
    static const char* ModeName(Mode mode) {
        static constexpr const char* kNames[] = {"Ok204", "Ok200", "NotFound404", "Error500",
                                                 "Hang",  "Reset", "Malformed",   "Trickle"};
        return kNames[static_cast<int>(mode)];
    }

    TestHttpServer() : server_(*this) {
        server_.Get("/generate_204", [this](const httplib::Request&, httplib::Response& res) { Answer(res); });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }
    ~TestHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool ok() const { return port_ > 0 && server_.is_running(); }
    std::string url(const std::string& path = "/generate_204") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Requests of the connectivity check that reached the server so far.
    int probeRequests() const { return probeRequests_.load(); }
    void SetProbeMode(Mode mode) {
        {
            std::lock_guard lock(mutex_);
            mode_ = mode;
        }
        changed_.notify_all();
    }

private:
    Mode mode() {
        std::lock_guard lock(mutex_);
        return mode_;
    }
    // Waits while the mode stays `mode`; false once the server stops.
    bool WaitWhile(Mode mode, std::chrono::milliseconds atMost) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, atMost, [&] { return stopping_ || mode_ != mode; });
        return !stopping_ && mode_ == mode;
    }

    void Answer(httplib::Response& res) {
        ++probeRequests_;
        switch (mode()) {
            case Mode::Ok204: res.status = 204; return;
            case Mode::Ok200: res.status = 200; res.set_content("OK", "text/plain"); return;
            case Mode::NotFound404: res.status = 404; res.set_content("Not Found", "text/plain"); return;
            case Mode::Error500: res.status = 500; res.set_content("Internal Server Error", "text/plain"); return;
            case Mode::Hang:
                while (WaitWhile(Mode::Hang, std::chrono::milliseconds(100))) {
                }
                res.status = 503;
                return;
            default: res.status = 503; return;  // the raw modes are answered before any request is read
        }
    }

    // A connection's socket for cpp-httplib's request processing.
    class SocketStream : public httplib::Stream {
    public:
        explicit SocketStream(int fd) : fd_(fd) {}
        bool is_readable() const override { return Wait(POLLIN); }
        bool is_writable() const override { return Wait(POLLOUT); }
        ssize_t read(char* ptr, size_t size) override { return is_readable() ? ::recv(fd_, ptr, size, 0) : -1; }
        ssize_t write(const char* ptr, size_t size) override {
            return is_writable() ? ::send(fd_, ptr, size, MSG_NOSIGNAL) : -1;
        }
        using httplib::Stream::write;
        void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1", port = 0; }
        void get_local_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1", port = 0; }
        socket_t socket() const override { return fd_; }

    private:
        bool Wait(short events) const {
            pollfd p{fd_, events, 0};
            return ::poll(&p, 1, 5000) > 0 && (p.revents & (POLLERR | POLLNVAL)) == 0;
        }
        int fd_;
    };

    // The modes that are no HTTP answer at all act on the raw connection; the others go through
    // cpp-httplib's request processing, one request per connection.
    class Server : public httplib::Server {
    public:
        explicit Server(TestHttpServer& owner) : owner_(owner) {}

    private:
        bool process_and_close_socket(socket_t sock) override {
            const Mode mode = owner_.mode();
            if (mode == Mode::Reset || mode == Mode::Malformed || mode == Mode::Trickle) {
                ++owner_.probeRequests_;
                if (mode == Mode::Reset) {
                    linger option{1, 0};  // closing with no linger time sends a reset
                    ::setsockopt(sock, SOL_SOCKET, SO_LINGER, &option, sizeof option);
                } else if (mode == Mode::Trickle) {
                    static constexpr char kStart[] = "HTTP/1.1 200 OK\r\nX-Trickle: ";
                    bool open = ::send(sock, kStart, sizeof kStart - 1, MSG_NOSIGNAL) > 0;
                    while (open && owner_.WaitWhile(Mode::Trickle, std::chrono::milliseconds(100)))
                        open = ::send(sock, "a", 1, MSG_NOSIGNAL) == 1;
                    ::shutdown(sock, SHUT_RDWR);
                } else {
                    static constexpr char kAnswer[] = "HTTP/1.1 abc Malformed\r\nContent-Length: 0\r\n\r\n";
                    (void)::send(sock, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
                    ::shutdown(sock, SHUT_RDWR);
                }
                ::close(sock);
                return true;
            }
            SocketStream stream(sock);
            bool closed = false;
            process_request(stream, /*close_connection=*/true, closed, nullptr);
            ::shutdown(sock, SHUT_RDWR);
            ::close(sock);
            return true;
        }
        TestHttpServer& owner_;
    };

    Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> probeRequests_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    Mode mode_ = Mode::Ok204;
    bool stopping_ = false;
};

}  // namespace testsupport
