#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace app {

// The host's own HTTP endpoint on 127.0.0.1, so the game runs without the internet: it answers
// the connectivity check at "/generate_204" and serves JSON documents added with AddJsonRoute
// (the supporters list). It runs on its own threads, which belong to the host, not the game.
//
// The probe mode decides how "/generate_204" answers and can be changed at any time from any
// thread; it is read once per connection. Every connection carries one request and is then
// closed, so a change applies to the very next request.
class EmbeddedEndpoint {
public:
    enum class ProbeMode {
        Ok204,        // 204, empty body (the default)
        Ok200,        // 200 with a short text body
        NotFound404,  // 404
        Error500,     // 500
        Hang,         // reads the request and never answers; the connection stays open until the
                      // client gives up, the mode changes or the endpoint stops
        Reset,        // resets the connection at once, no answer
        Malformed,    // answers with a status line that is not HTTP
        Trickle,      // starts an answer and then sends a byte every 100 ms, for ever
    };
    static const char* ProbeModeName(ProbeMode mode);

    EmbeddedEndpoint();
    ~EmbeddedEndpoint();
    EmbeddedEndpoint(const EmbeddedEndpoint&) = delete;
    EmbeddedEndpoint& operator=(const EmbeddedEndpoint&) = delete;

    // Listens on a free port of 127.0.0.1 and returns it; 0 (and an error line) on failure.
    // Starting a running endpoint returns its port.
    int Start();
    // Stops listening and ends every open connection, hung or trickling ones too; returns
    // within a fraction of a second.
    void Stop();
    bool IsRunning() const { return port_ != 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by path.
    std::string url(std::string_view path = "/generate_204") const;

    void SetProbeMode(ProbeMode mode) { probeMode_.store(mode); }
    // How the supporters list (kSupportersPath) answers: Ok204 or Ok200 serve its JSON route
    // (404 when there is none); NotFound404, Error500, Hang and Malformed as for the probe.
    static constexpr const char* kSupportersPath = "/api_supporters.php";
    void SetSupportersMode(ProbeMode mode) { supportersMode_.store(mode); }
    ProbeMode supportersMode() const { return supportersMode_.load(); }
    int supportersRequests() const { return supportersRequests_.load(); }
    // Requests of the connectivity check that reached the endpoint so far.
    int probeRequests() const { return probeRequests_.load(); }
    ProbeMode probeMode() const { return probeMode_.load(); }

    // GET (and HEAD) of path answer 200 with body as application/json. Replaces an earlier
    // route of the same path; may be called while running.
    void AddJsonRoute(std::string path, std::string body);

private:
    class Server;

    bool FindJsonRoute(const std::string& path, std::string& body) const;

    std::unique_ptr<Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<ProbeMode> probeMode_{ProbeMode::Ok204};
    std::atomic<int> probeRequests_{0};
    std::atomic<ProbeMode> supportersMode_{ProbeMode::Ok200};
    std::atomic<int> supportersRequests_{0};
    std::atomic<bool> stopping_{false};
    mutable std::mutex routesMutex_;
    std::map<std::string, std::string> jsonRoutes_;
};

}  // namespace app
