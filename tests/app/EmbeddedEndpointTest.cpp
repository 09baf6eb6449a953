/*
 * Runs the embedded HTTP endpoint on the loopback interface and talks to it in two ways.
 * HttpClient and HttpRequest show what a caller gets as result and code, while RawConnection reads
 * the socket itself to see the exact bytes and whether the peer closed or reset. The fixture
 * starts a fresh endpoint for each test, and a test picks a probe mode before it sends the request
 * that should meet it.
 */
#include "app/EmbeddedEndpoint.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "tests/support/PollUntilDone.h"
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace app {
namespace {

using Mode = EmbeddedEndpoint::ProbeMode;
using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResult;

using testsupport::PollUntilDone;

// A plain client connection, to see exactly what the endpoint does on the wire.
class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The checks run left to right, so connect is not tried on a failed socket and connected_
        // stays false.
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The object owns its descriptor; a copy would close it a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }

    bool Send(const std::string& data) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process. A partial write counts as failure too.
        return ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
    }

    // Open means that the peer had not ended the connection when Read stopped, Closed an orderly
    // end, Reset an aborted one.
    enum class End { Open, Closed, Reset };

    // Reads until `bytes` have arrived, the peer closes or resets, or 10 s pass.
    End Read(std::string& into, size_t bytes) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (into.size() < bytes && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            // Waits at most 10 ms at a time, so the deadline is looked at again even when nothing
            // arrives.
            if (::poll(&p, 1, 10) <= 0) continue;
            char buffer[256];
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                // Takes whatever the call delivered, so `into` can end up longer than `bytes`.
                into.append(buffer, static_cast<size_t>(n));
            } else if (n == 0) {
                // On a stream socket 0 bytes means that the peer has finished sending.
                return End::Closed;
            } else if (errno == ECONNRESET) {
                return End::Reset;
            } else if (errno != EINTR) {
                return End::Closed;
            }
        }
        // Reached both when enough bytes came and when time ran out, so a caller that cares has to
        // check `into` as well.
        return End::Open;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// The empty line at the end completes the request; without it a server would wait for more
// headers.
const std::string kProbeHead = "GET /generate_204 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class EmbeddedEndpointTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against an endpoint that has no port.
    void SetUp() override { ASSERT_NE(endpoint.Start(), 0); }

    EmbeddedEndpoint endpoint;
    HttpClient client;
};

TEST_F(EmbeddedEndpointTest, ListensOnAFreeLoopbackPort) {
    EXPECT_TRUE(endpoint.IsRunning());
    EXPECT_EQ(endpoint.Start(), endpoint.port()) << "starting again keeps the port";
    EXPECT_EQ(endpoint.url(), "http://127.0.0.1:" + std::to_string(endpoint.port()) + "/generate_204");
    EXPECT_EQ(endpoint.url("/supporters.json"), "http://127.0.0.1:" + std::to_string(endpoint.port()) + "/supporters.json");

    EmbeddedEndpoint second;
    // Both endpoints listen at the same time, so they cannot share a port.
    ASSERT_NE(second.Start(), 0);
    EXPECT_NE(second.port(), endpoint.port());
}

TEST_F(EmbeddedEndpointTest, TheProbeAnswers204WithAnEmptyBody) {
    RawConnection connection(endpoint.port());
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.Send(kProbeHead));
    std::string answer;
    // Asks for 65536 bytes, far more than the answer has, so Read goes on until the peer ends the
    // connection.
    EXPECT_EQ(connection.Read(answer, 1 << 16), RawConnection::End::Closed) << "one request per connection";
    EXPECT_EQ(answer.rfind("HTTP/1.1 204 No Content\r\n", 0), 0u) << answer;
    // The body starts 4 bytes after the start of the empty line that ends the headers.
    EXPECT_EQ(answer.substr(answer.find("\r\n\r\n") + 4), "");
}

TEST_F(EmbeddedEndpointTest, AModeChangeAppliesToTheNextRequest) {
    struct Step {
        Mode mode;
        HttpResult result;
        long code;
    };
    // An error status still has its code, so 404 and 500 are protocol errors, while a reset brings
    // no answer and leaves the code at 0. Ok204 comes first and last to show that the endpoint
    // recovers from the modes between.
    for (const Step& step : {Step{Mode::Ok204, HttpResult::Success, 204}, Step{Mode::NotFound404, HttpResult::ProtocolError, 404},
                             Step{Mode::Reset, HttpResult::ConnectionError, 0}, Step{Mode::Ok200, HttpResult::Success, 200},
                             Step{Mode::Error500, HttpResult::ProtocolError, 500}, Step{Mode::Ok204, HttpResult::Success, 204}}) {
        endpoint.SetProbeMode(step.mode);
        EXPECT_EQ(endpoint.probeMode(), step.mode);
        HttpRequest request(HttpMethod::Head, endpoint.url());
        request.SetTimeout(5);
        request.Send(client);
        ASSERT_TRUE(PollUntilDone(client, request));
        EXPECT_EQ(request.result(), step.result) << EmbeddedEndpoint::ProbeModeName(step.mode);
        EXPECT_EQ(request.responseCode(), step.code) << EmbeddedEndpoint::ProbeModeName(step.mode);
    }
}

TEST_F(EmbeddedEndpointTest, MisbehavingModesOnlyConcernTheProbe) {
    endpoint.AddJsonRoute("/supporters.json", R"(["Ayu"])");
    // With Hang set, a route that followed the probe mode would run into the 5 s timeout below.
    endpoint.SetProbeMode(Mode::Hang);
    HttpRequest request(HttpMethod::Get, endpoint.url("/supporters.json"));
    request.SetReceiveText(true);
    request.SetTimeout(5);
    request.Send(client);
    ASSERT_TRUE(PollUntilDone(client, request));
    EXPECT_EQ(request.result(), HttpResult::Success);
    EXPECT_EQ(request.text(), R"(["Ayu"])");
}

TEST_F(EmbeddedEndpointTest, JsonRoutesCanBeAddedAndReplacedWhileRunning) {
    endpoint.AddJsonRoute("/supporters.json", "[]");
    // The second call for the same path replaces the body, so the answer below is the list with
    // Budi and not the empty one.
    endpoint.AddJsonRoute("/supporters.json", R"(["Budi"])");

    RawConnection connection(endpoint.port());
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.Send("GET /supporters.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    std::string answer;
    connection.Read(answer, 1 << 16);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
    EXPECT_NE(answer.find("Content-Type: application/json\r\n"), std::string::npos) << answer;
    EXPECT_EQ(answer.substr(answer.find("\r\n\r\n") + 4), R"(["Budi"])");
}

TEST_F(EmbeddedEndpointTest, ResetModeResetsTheConnection) {
    endpoint.SetProbeMode(Mode::Reset);
    RawConnection connection(endpoint.port());
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.Send(kProbeHead));
    std::string answer;
    // One byte would be enough to end Read as Open, so Reset also shows that nothing was sent
    // before it.
    EXPECT_EQ(connection.Read(answer, 1), RawConnection::End::Reset);
    EXPECT_EQ(answer, "");
}

TEST_F(EmbeddedEndpointTest, TrickleModeKeepsSendingSlowly) {
    endpoint.SetProbeMode(Mode::Trickle);
    RawConnection connection(endpoint.port());
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.Send(kProbeHead));
    std::string answer;
    const std::string start = "HTTP/1.1 200 OK\r\nX-Trickle: ";
    // Read returns as soon as three bytes past the header's start are there, while the endpoint is
    // still sending.
    EXPECT_EQ(connection.Read(answer, start.size() + 3), RawConnection::End::Open);
    EXPECT_EQ(answer, start + "aaa");
}

TEST_F(EmbeddedEndpointTest, StopEndsHungAndTricklingConnections) {
    endpoint.SetProbeMode(Mode::Trickle);
    RawConnection trickling(endpoint.port());
    ASSERT_TRUE(trickling.Send(kProbeHead));
    std::string trickled;
    // The first byte proves that this connection is being served in Trickle mode before the mode
    // changes for the next one.
    ASSERT_EQ(trickling.Read(trickled, 1), RawConnection::End::Open);

    endpoint.SetProbeMode(Mode::Hang);
    HttpRequest hung(HttpMethod::Head, endpoint.url());
    hung.Send(client);
    // A few turns for the client to get the request under way; waiting for it to finish would not
    // work, as it hangs.
    for (int i = 0; i < 50; ++i) client.Poll();

    endpoint.Stop();
    EXPECT_FALSE(endpoint.IsRunning());
    // No timeout was set on this request, so it is the stop that is expected to end it.
    ASSERT_TRUE(PollUntilDone(client, hung));
    EXPECT_EQ(hung.result(), HttpResult::ConnectionError);
    std::string rest;
    // Closed and Reset are both fine here; Open would mean that the connection outlived the stop.
    EXPECT_NE(trickling.Read(rest, 1 << 16), RawConnection::End::Open);

    // And it starts again afterwards.
    ASSERT_NE(endpoint.Start(), 0);
    // The last mode set was Hang, so it is changed before the new request is sent.
    endpoint.SetProbeMode(Mode::Ok204);
    HttpRequest again(HttpMethod::Head, endpoint.url());
    again.Send(client);
    ASSERT_TRUE(PollUntilDone(client, again));
    EXPECT_EQ(again.result(), HttpResult::Success);
}

}  // namespace
}  // namespace app
