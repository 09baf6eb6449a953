/*
 * Runs DonasiPanel against a real HTTP server on the loopback address, so that request, size
 * limit, parsing and row building are exercised together. The server answers on its own thread
 * while the test steps the runtime; the two share the body and the request counter. A test sets
 * the body, and any network override, before MakePanel, because showing the panel starts the first
 * load. StepUntilLoaded then steps frames until a load has ended, and the checks look at rows,
 * panels, log and request count.
 */
#include "Script/Uis/Donasi/DonasiPanel.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <mutex>
#include <thread>

#include "Script/Uis/Donasi/DonasiResponse.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/platform/Log.h"
#include "engine/net/NetworkState.h"
#include "engine/ui/Text.h"
#include "tests/support/TestRuntime.h"

namespace Script::Uis::Donasi {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPath = "/api_supporters.php";

// The supporters endpoint on 127.0.0.1: answers with the body it is given and counts requests.
class SupportersServer {
public:
    SupportersServer() {
        // The handler runs off the test's thread, so the body is read under the mutex and the
        // counter is atomic.
        server_.Get(kPath, [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            std::lock_guard lock(mutex_);
            res.set_content(body_, "application/json");
        });
        // Binding before the thread starts makes the port known for url(). listen_after_bind
        // blocks while the server runs, hence the thread, and the constructor waits up to 5 s for
        // it; a failed bind or a missed deadline shows up as ok() being false.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && Clock::now() < deadline) std::this_thread::yield();
    }
    ~SupportersServer() {
        // stop makes the blocking listen return so that join can finish; destroying a std::thread
        // that is still joinable would end the program.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    bool ok() const { return port_ > 0 && server_.is_running(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + kPath; }
    void SetBody(std::string body) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
    }
    int requests() const { return requests_.load(); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::string body_ = "{}";
    std::atomic<int> requests_{0};
};

// The supporters panel built as the menu has it, against a real HTTP server.
class DonasiPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::AddSink(&log);
        ASSERT_TRUE(endpoint.ok());
    }
    void TearDown() override { engine::Log::RemoveSink(&log); }

    // Made inactive and wired, then shown: the first load starts.
    void MakePanel() {
        auto* root = engine::GameObject::Create("Supporters");
        // Inactive while it is wired, so the load does not start before the references and apiUrl
        // are set.
        root->SetActive(false);
        panel = root->AddComponent<DonasiPanel>();
        auto* list = engine::GameObject::Create("List", root->transform());
        auto* content = engine::GameObject::Create("Content", list->transform());
        auto* none = engine::GameObject::Create("NoInternet", root->transform());
        refresh = engine::GameObject::Create("Refresh", root->transform())->AddComponent<engine::Button>();
        auto* templates = engine::GameObject::Create("Templates", root->transform());
        templates->SetActive(false);
        auto* row = engine::GameObject::Create("Row", templates->transform());
        auto* item = row->AddComponent<DonasiListItem>();
        item->_name = engine::GameObject::Create("Title", row->transform())->AddComponent<engine::Text>();
        item->_description = engine::GameObject::Create("Message", row->transform())->AddComponent<engine::Text>();
        panel->_donasiListitemPrefab = item;
        panel->_contentParent = content->transform();
        panel->_refresh = refresh;
        panel->_listPanel = list;
        panel->_noInternetPanel = none;
        panel->apiUrl = endpoint.url();
        listPanel = list;
        noInternet = none;
        root->SetActive(true);
    }

    // Steps frames until the load in flight has ended (the refresh button is usable again),
    // keeping the longest frame.
    bool StepUntilLoaded() {
        // Needs MakePanel first, as refresh is null until then. Only Step is timed, not the yield,
        // and a load that has not ended after 20 s returns false instead of hanging the test.
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!refresh->interactable() || panel->loading()) {
            if (Clock::now() > deadline) return false;
            const auto begin = Clock::now();
            runtime.Step();
            longestFrameMs = std::max(longestFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            std::this_thread::yield();
        }
        return true;
    }

    testsupport::TestRuntime runtime;
    SupportersServer endpoint;
    engine::CaptureLogSink log;
    DonasiPanel* panel = nullptr;
    engine::Button* refresh = nullptr;
    engine::GameObject* listPanel = nullptr;
    engine::GameObject* noInternet = nullptr;
    double longestFrameMs = 0.0;
};

TEST_F(DonasiPanelTest, OfflineSendsNothing) {
    // Set before the panel is shown, since showing it would otherwise send the first request.
    runtime.Get<engine::NetworkState>().SetOverride(engine::NetworkReachability::NotReachable);
    endpoint.SetBody(R"({"items": []})");
    MakePanel();
    EXPECT_TRUE(noInternet->activeSelf());
    EXPECT_FALSE(listPanel->activeSelf());
    runtime.StepFrames(5);
    EXPECT_EQ(endpoint.requests(), 0);
    EXPECT_FALSE(log.Contains("[DonasiPanel]"));
}

TEST_F(DonasiPanelTest, TwoQuickTapsStartOneLoad) {
    endpoint.SetBody(R"({"ok": true, "items": [{"name": "A", "amount": "1"}]})");
    MakePanel();
    ASSERT_TRUE(StepUntilLoaded());
    ASSERT_EQ(endpoint.requests(), 1);
    EXPECT_TRUE(refresh->Click());
    EXPECT_FALSE(refresh->Click()) << "the button is not interactable while a load runs";
    EXPECT_TRUE(panel->loading());
    ASSERT_TRUE(StepUntilLoaded());
    // One request from showing the panel and one from the accepted tap; the refused tap would have
    // made it 3. One row, not two, shows that a reload replaces the old rows.
    EXPECT_EQ(endpoint.requests(), 2);
    EXPECT_EQ(panel->spawnedCount(), 1);
}

// An answer far beyond what is shown neither stalls a frame nor is held in memory: the
// request stops at DonasiPanel::kMaxAnswerBytes. The longest frame is reported, not asserted.
TEST_F(DonasiPanelTest, HugeAnswersFailLikeABrokenRequest) {
    std::string rows = R"({"ok": true, "items": [)";
    for (int i = 0; i < 100000; ++i) rows += std::string(i ? "," : "") + R"({"name":"N","amount":"1"})";
    rows += "]}";
    // rows comes to about 2.6 MB (100000 rows of 26 bytes with the comma) and big to just over 50
    // MiB. Both are well-formed JSON, so the failure comes from size and not from parsing.
    std::string big = R"({"ok": true, "items": [], "pad": ")" + std::string(50u * 1024u * 1024u, 'x') + "\"}";
    for (const std::string* body : {&rows, &big}) {
        endpoint.SetBody(*body);
        log.Clear();
        longestFrameMs = 0.0;
        // The first body is loaded by showing the panel, the second through the button, which also
        // shows that refresh works again after a failure.
        if (!panel) MakePanel();
        else ASSERT_TRUE(refresh->Click());
        ASSERT_TRUE(StepUntilLoaded());
        EXPECT_TRUE(log.Contains("[DonasiPanel] Fetch failed: Response body exceeds 262144 bytes")) << body->size();
        EXPECT_TRUE(noInternet->activeSelf());
        EXPECT_EQ(panel->spawnedCount(), 0);
        std::printf("answer of %zu bytes: longest frame %.2f ms\n", body->size(), longestFrameMs);
    }
}

// The largest answer that is read, full of rows: parsed and capped within one frame's work.
TEST_F(DonasiPanelTest, TheLargestAcceptedAnswerBuildsAtMostTheRowCap) {
    std::string body = R"({"ok": true, "items": [)";
    // A row is 62 bytes plus a comma. The last one is added while the size is below 262144 - 64 =
    // 262080, so it ends at 262142 at most, and the closing "]}" still fits. Here that gives 4160
    // rows and 262104 bytes.
    for (int i = 0; body.size() < DonasiPanel::kMaxAnswerBytes - 64; ++i)
        body += std::string(i ? "," : "") + R"({"name":"Pendukung","amount":"10000","message":"Terima kasih"})";
    body += "]}";
    endpoint.SetBody(body);
    MakePanel();
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_EQ(panel->spawnedCount(), static_cast<int>(DonasiResponse::kMaxItems));
    std::printf("answer of %zu bytes: longest frame %.2f ms\n", body.size(), longestFrameMs);
}

}  // namespace
}  // namespace Script::Uis::Donasi
