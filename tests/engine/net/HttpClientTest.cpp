#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include "tests/support/PollUntilDone.h"
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "app/EmbeddedEndpoint.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/net/HttpRequest.h"

namespace engine {

static void PrintTo(HttpResult result, std::ostream* os) { *os << HttpResultName(result); }

namespace {

using Mode = app::EmbeddedEndpoint::ProbeMode;

using testsupport::PollUntilDone;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(endpoint.Start(), 0); }

    app::EmbeddedEndpoint endpoint;
    HttpClient client;
};

struct ProbeCase {
    Mode mode;
    HttpMethod method;
    int timeoutSeconds;
    HttpResult expected;
    long expectedCode;  // -1: not checked
};

std::ostream& operator<<(std::ostream& os, const ProbeCase& c) {
    return os << app::EmbeddedEndpoint::ProbeModeName(c.mode) << " " << HttpMethodName(c.method) << " timeout "
              << c.timeoutSeconds;
}

class HttpClientProbeTest : public HttpClientTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(HttpClientProbeTest, EndsWithTheExpectedResult) {
    const ProbeCase& c = GetParam();
    endpoint.SetProbeMode(c.mode);
    HttpRequest request(c.method, endpoint.url());
    request.SetTimeout(c.timeoutSeconds);
    request.Send(client);
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(client.InFlightCount(), 1);

    ASSERT_TRUE(PollUntilDone(client, request)) << "request never finished";
    EXPECT_TRUE(request.IsReady());
    EXPECT_EQ(request.result(), c.expected) << request.error();
    if (c.expectedCode >= 0) {
        EXPECT_EQ(request.responseCode(), c.expectedCode);
    }
    EXPECT_EQ(request.error().empty(), c.expected == HttpResult::Success) << request.error();
    EXPECT_EQ(client.InFlightCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ProbeModes, HttpClientProbeTest,
    ::testing::Values(ProbeCase{Mode::Ok204, HttpMethod::Head, 5, HttpResult::Success, 204},
                      ProbeCase{Mode::Ok204, HttpMethod::Get, 5, HttpResult::Success, 204},
                      ProbeCase{Mode::Ok200, HttpMethod::Head, 5, HttpResult::Success, 200},
                      ProbeCase{Mode::Ok200, HttpMethod::Get, 0, HttpResult::Success, 200},
                      ProbeCase{Mode::NotFound404, HttpMethod::Head, 5, HttpResult::ProtocolError, 404},
                      ProbeCase{Mode::Error500, HttpMethod::Get, 5, HttpResult::ProtocolError, 500},
                      ProbeCase{Mode::Hang, HttpMethod::Head, 1, HttpResult::ConnectionError, 0},
                      ProbeCase{Mode::Reset, HttpMethod::Head, 5, HttpResult::ConnectionError, 0},
                      ProbeCase{Mode::Reset, HttpMethod::Get, 0, HttpResult::ConnectionError, 0},
                      ProbeCase{Mode::Malformed, HttpMethod::Head, 5, HttpResult::ConnectionError, -1},
                      ProbeCase{Mode::Trickle, HttpMethod::Get, 1, HttpResult::ConnectionError, -1},
                      ProbeCase{Mode::Trickle, HttpMethod::Head, 1, HttpResult::ConnectionError, -1}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) {
        return std::string(app::EmbeddedEndpoint::ProbeModeName(info.param.mode)) + HttpMethodName(info.param.method) +
               "Timeout" + std::to_string(info.param.timeoutSeconds);
    });

TEST(HttpClientRefusedTest, APortWithoutListenerIsAConnectionError) {
    // A bound socket that does not listen keeps the port ours and refuses connections.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t length = sizeof addr;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length), 0);

    HttpClient client;
    HttpRequest request(HttpMethod::Head, "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/generate_204");
    request.SetTimeout(5);
    request.Send(client);
    ASSERT_TRUE(PollUntilDone(client, request));
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_FALSE(request.error().empty());
    ::close(fd);
}

// A self-signed certificate for 127.0.0.1 (test data; nothing trusts it).
constexpr const char* kUntrustedKey = R"(
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgFyrjyO0E5xmoFuHr
ZBiH4Z8gE6SzDT9B0E8Mfz1Ue+yhRANCAASR4uXe2KyUSEtBZtUUH3E19AGbfzCQ
YPAaUS2agmkooKfxz8iH1dHNR/s8imER18fBgJC+pzFHdteR+cLnp+jZ
-----END PRIVATE KEY-----
)";
constexpr const char* kUntrustedCertificate = R"(
-----BEGIN CERTIFICATE-----
MIIBjzCCATagAwIBAgIUf9u/Vr9E22iMz5R3YaRB4c5dnXYwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI3MDEwMTA3MTcwMFoYDzIxMjYxMjA4
MDcxNzAwWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAASR4uXe2KyUSEtBZtUUH3E19AGbfzCQYPAaUS2agmkooKfxz8iH1dHN
R/s8imER18fBgJC+pzFHdteR+cLnp+jZo2QwYjAdBgNVHQ4EFgQUEAmteMXbbfPC
7suzflQ1pGKHkD4wHwYDVR0jBBgwFoAUEAmteMXbbfPC7suzflQ1pGKHkD4wDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0cAMEQC
IDlUw36StuEh3Id2op7hHePxllWHWTd665xcqx18EQy2AiA8vz8OvtaSfhF1axu2
HGi+DPZSj+tFS9ZiUa4yGy7Pkw==
-----END CERTIFICATE-----
)";

TEST(HttpClientTlsTest, AnUnverifiableCertificateIsAConnectionError) {
    const auto folder = std::filesystem::temp_directory_path() / ("desa-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "key.pem") << kUntrustedKey;
    std::ofstream(folder / "cert.pem") << kUntrustedCertificate;

    httplib::SSLServer server((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/generate_204", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();

    HttpClient client;
    HttpRequest request(HttpMethod::Head, "https://127.0.0.1:" + std::to_string(port) + "/generate_204");
    request.SetTimeout(5);
    request.Send(client);
    const bool done = PollUntilDone(client, request);
    server.stop();
    thread.join();
    std::filesystem::remove_all(folder);

    ASSERT_TRUE(done);
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_NE(request.error().find("certificate"), std::string::npos) << request.error();
}

TEST_F(HttpClientTest, GetReceivesTheBodyAsTextOnlyWhenAsked) {
    const std::string json = R"({"supporters":["Ayu","Budi"]})";
    endpoint.AddJsonRoute("/supporters.json", json);

    HttpRequest kept(HttpMethod::Get, endpoint.url("/supporters.json"));
    kept.SetReceiveText(true);
    HttpRequest dropped(HttpMethod::Get, endpoint.url("/supporters.json"));
    kept.Send(client);
    dropped.Send(client);
    EXPECT_EQ(client.InFlightCount(), 2);
    ASSERT_TRUE(PollUntilDone(client, kept));
    ASSERT_TRUE(PollUntilDone(client, dropped));

    EXPECT_EQ(kept.result(), HttpResult::Success);
    EXPECT_EQ(kept.responseCode(), 200);
    EXPECT_EQ(kept.text(), json);
    EXPECT_EQ(dropped.result(), HttpResult::Success);
    EXPECT_EQ(dropped.text(), "");
}

TEST_F(HttpClientTest, ProtocolErrorKeepsTheErrorBody) {
    HttpRequest request(HttpMethod::Get, endpoint.url("/no-such-document"));
    request.SetReceiveText(true);
    request.Send(client);
    ASSERT_TRUE(PollUntilDone(client, request));
    EXPECT_EQ(request.result(), HttpResult::ProtocolError);
    EXPECT_EQ(request.responseCode(), 404);
    EXPECT_EQ(request.text(), "Not Found");
}

TEST_F(HttpClientTest, ABodyOverTheLimitIsADataProcessingError) {
    endpoint.AddJsonRoute("/big.json", std::string(HttpRequest::kMaxBodyBytes + 1, ' '));
    endpoint.AddJsonRoute("/limit.json", std::string(HttpRequest::kMaxBodyBytes, ' '));

    HttpRequest big(HttpMethod::Get, endpoint.url("/big.json"));
    big.SetReceiveText(true);
    HttpRequest atLimit(HttpMethod::Get, endpoint.url("/limit.json"));
    atLimit.SetReceiveText(true);
    big.Send(client);
    atLimit.Send(client);
    ASSERT_TRUE(PollUntilDone(client, big));
    ASSERT_TRUE(PollUntilDone(client, atLimit));

    EXPECT_EQ(big.result(), HttpResult::DataProcessingError) << big.error();
    EXPECT_LE(big.text().size(), HttpRequest::kMaxBodyBytes);
    EXPECT_EQ(atLimit.result(), HttpResult::Success) << atLimit.error();
    EXPECT_EQ(atLimit.text().size(), HttpRequest::kMaxBodyBytes);
}

TEST_F(HttpClientTest, PollReturnsWhileTheServerNeverAnswers) {
    endpoint.SetProbeMode(Mode::Hang);
    HttpRequest request(HttpMethod::Head, endpoint.url());
    request.Send(client);  // no time-out: only an abort ends it

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int polls = 0;
    while (polls < 2000 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        ++polls;
        std::this_thread::yield();
    }
    EXPECT_EQ(polls, 2000);
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.result(), HttpResult::InProgress);
    EXPECT_EQ(client.InFlightCount(), 1);
}

TEST_F(HttpClientTest, AbortReleasesARequestInFlight) {
    endpoint.SetProbeMode(Mode::Hang);
    HttpRequest request(HttpMethod::Head, endpoint.url());
    request.Send(client);
    for (int i = 0; i < 50; ++i) client.Poll();  // let it connect and send
    ASSERT_EQ(client.InFlightCount(), 1);

    request.Abort();
    EXPECT_EQ(client.InFlightCount(), 0);
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_EQ(request.error(), "Request aborted");
    client.Poll();
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
}

TEST_F(HttpClientTest, DestroyingARequestInFlightReleasesIt) {
    endpoint.SetProbeMode(Mode::Hang);
    {
        auto request = std::make_unique<HttpRequest>(HttpMethod::Get, endpoint.url());
        request->SetReceiveText(true);
        request->Send(client);
        for (int i = 0; i < 50; ++i) client.Poll();
        ASSERT_EQ(client.InFlightCount(), 1);
    }
    EXPECT_EQ(client.InFlightCount(), 0);
    for (int i = 0; i < 50; ++i) client.Poll();  // nothing left that points at the freed request
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWhatIsInFlight) {
    endpoint.SetProbeMode(Mode::Hang);
    HttpRequest request(HttpMethod::Head, endpoint.url());
    {
        HttpClient shortLived;
        request.Send(shortLived);
        for (int i = 0; i < 50; ++i) shortLived.Poll();
        ASSERT_EQ(shortLived.InFlightCount(), 1);
    }
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    request.Abort();  // safe once the client is gone
}

TEST_F(HttpClientTest, AMovedRequestKeepsRunning) {
    HttpRequest original(HttpMethod::Get, endpoint.url());
    original.Send(client);
    client.Poll();
    HttpRequest moved(std::move(original));
    EXPECT_TRUE(original.IsDone());  // an empty handle never keeps a waiter waiting
    EXPECT_EQ(client.InFlightCount(), 1);

    ASSERT_TRUE(PollUntilDone(client, moved));
    EXPECT_EQ(moved.result(), HttpResult::Success);
    EXPECT_EQ(moved.responseCode(), 204);
}

TEST_F(HttpClientTest, AssigningOverARequestInFlightAbortsIt) {
    endpoint.SetProbeMode(Mode::Hang);
    HttpRequest request(HttpMethod::Head, endpoint.url());
    request.Send(client);
    client.Poll();
    request = HttpRequest(HttpMethod::Head, endpoint.url());
    EXPECT_EQ(client.InFlightCount(), 0);
    EXPECT_FALSE(request.IsDone());
}

TEST_F(HttpClientTest, AHangingServerDoesNotHoldUpAnother) {
    app::EmbeddedEndpoint hanging;
    ASSERT_NE(hanging.Start(), 0);
    hanging.SetProbeMode(Mode::Hang);

    HttpRequest slow(HttpMethod::Head, hanging.url());
    slow.SetTimeout(5);
    HttpRequest fast(HttpMethod::Head, endpoint.url());
    slow.Send(client);
    fast.Send(client);
    ASSERT_TRUE(PollUntilDone(client, fast));
    EXPECT_EQ(fast.result(), HttpResult::Success);
    EXPECT_FALSE(slow.IsDone());
    EXPECT_EQ(client.InFlightCount(), 1);
}

TEST_F(HttpClientTest, RefusesAddressesThatAreNotWebAddresses) {
    CaptureLogSink log;
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "", "127.0.0.1:80/generate_204"}) {
        HttpRequest request(HttpMethod::Get, url);
        request.Send(client);
        EXPECT_TRUE(request.IsDone()) << url;
        EXPECT_EQ(request.result(), HttpResult::ConnectionError) << url;
        EXPECT_EQ(client.InFlightCount(), 0) << url;
    }
    EXPECT_EQ(log.Count("[Http] Not an http or https address"), 4);
}

TEST_F(HttpClientTest, ARequestIsSentOnlyOnce) {
    CaptureLogSink log;
    HttpRequest request(HttpMethod::Head, endpoint.url());
    request.Send(client);
    request.Send(client);
    EXPECT_EQ(client.InFlightCount(), 1);
    EXPECT_TRUE(log.Contains("[Http] A request is sent only once"));
    ASSERT_TRUE(PollUntilDone(client, request));
    request.Send(client);
    EXPECT_EQ(client.InFlightCount(), 0);
    EXPECT_EQ(request.result(), HttpResult::Success);
}

}  // namespace
}  // namespace engine
