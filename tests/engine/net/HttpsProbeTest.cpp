#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <time.h>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A TLS endpoint on 127.0.0.1 answering the connectivity check, with a certificate made for
// this run by the openssl command (valid for the address 127.0.0.1).
class LocalTlsEndpoint {
public:
    LocalTlsEndpoint() {
        const std::string key = (folder_.path() / "key.pem").string();
        certificate_ = (folder_.path() / "cert.pem").string();
        const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                                    " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                    key + "' -out '" + certificate_ + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        server_ = std::make_unique<httplib::SSLServer>(certificate_.c_str(), key.c_str());
        if (!server_->is_valid()) return;
        server_->Get("/generate_204", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        server_->set_keep_alive_max_count(1);
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!server_->is_running() && Clock::now() < deadline) std::this_thread::yield();
    }
    ~LocalTlsEndpoint() {
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    bool ok() const { return server_ && port_ > 0 && server_->is_running(); }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/generate_204"; }
    const std::string& certificate() const { return certificate_; }

private:
    testsupport::TempFolder folder_{"desa-tls"};
    std::string certificate_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

// The longest frame of a probe: wall-clock time, and the main thread's own processor time in
// that frame (much less than the wall-clock time means the thread was waiting or preempted).
struct LongestFrame {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// What the frame loop does with a probe: send it in one frame, poll once a frame until done.
LongestFrame ProbeOnce(HttpClient& client, const std::string& url, HttpRequest& request) {
    LongestFrame longest;
    auto measure = [&](auto&& work) {
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        work();
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (wall > longest.wallMs) longest = {wall, ThreadCpuMs() - cpuStart};
    };
    request = HttpRequest(HttpMethod::Head, url);
    request.SetTimeout(5);
    measure([&] {
        request.Send(client);
        client.Poll();
    });
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!request.IsDone() && Clock::now() < deadline) {
        measure([&] { client.Poll(); });
        std::this_thread::yield();
    }
    return longest;
}

void PrintLongest(const std::string& what, const LongestFrame& longest) {
    std::printf("[ frames   ] %s: longest frame %.3f ms (main thread busy %.3f ms of it)\n", what.c_str(), longest.wallMs,
                longest.cpuMs);
}

// An https probe answers, with the certificate verified against the one the client is told to
// trust, and sets up TLS outside the frame: the longest frame of each probe is printed (the gate
// probes again every 2 s, and each probe pays the set-up).
TEST(HttpsProbeTest, AProbeToALocalTlsEndpointAnswersAndPrintsItsLongestFrame) {
    LocalTlsEndpoint endpoint;
    ASSERT_TRUE(endpoint.ok()) << "the openssl command or the TLS server is missing";

    HttpClient untrusting;
    HttpRequest refused(HttpMethod::Head, "");
    PrintLongest("https probe with the system's certificate store", ProbeOnce(untrusting, endpoint.url(), refused));
    ASSERT_TRUE(refused.IsDone());
    EXPECT_EQ(refused.result(), HttpResult::ConnectionError) << "verification stays on";

    HttpClient client;
    client.SetCaFile(endpoint.certificate());
    for (int probe = 1; probe <= 3; ++probe) {
        HttpRequest request(HttpMethod::Head, "");
        PrintLongest("https probe " + std::to_string(probe), ProbeOnce(client, endpoint.url(), request));
        ASSERT_TRUE(request.IsDone());
        EXPECT_EQ(request.result(), HttpResult::Success) << request.error();
        EXPECT_EQ(request.responseCode(), 204);
    }
}

}  // namespace
}  // namespace engine
