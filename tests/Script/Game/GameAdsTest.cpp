/*
 * Runs an advertisement gate inside a real engine runtime, frame by frame, against a local HTTP
 * server, and checks when it probes, waits, shows an interstitial or loads a scene. The fixture
 * owns the runtime, the server, a captured log and a scene source that counts builds; MakeGate
 * wires a gate to them and Frame moves game time on. Status and label texts are recorded with
 * their game time, so a test can compare both the wording and the moment of a change. Network
 * state is forced by an override or by the server's answer mode, and the tests read the gate's own
 * fields next to its visible effects. Game time follows the wall clock while a request is in
 * flight and runs as fast as the machine allows otherwise.
 */
#include "Script/Game/GameAds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Script/Game/StandardLoad.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/platform/DevConsole.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/scene/SceneLoader.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneSource.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "engine/services/AdsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHttpServer.h"

namespace Script::Game {
namespace {

using Mode = testsupport::TestHttpServer::Mode;
using Clock = std::chrono::steady_clock;

// The first three are prefixes that the helpers below complete with numbers; the others are used
// as they stand. Texts are compared whole in the status tests, so a changed space or dot in the
// gate's wording makes them fail.
const std::string kTrying = "Trying to connect... (attempt ";
const std::string kNoInternet = "❌ No internet. Auto retry in ";
const std::string kCountdown = "Internet connected. Checking ads in ";
const std::string kManualCheck = "Checking internet (manual)...";
const std::string kStillOffline = "❌ Still offline after manual check.";
const std::string kShowing = "Interstitial available → showing";
const std::string kLoadingDirectly = "No interstitial available → loading scene directly";

// Trying(2) gives "Trying to connect... (attempt 2)".
std::string Trying(int attempt) { return kTrying + std::to_string(attempt) + ")"; }
// The seconds come first and the attempt second: NoInternet(2, 1) ends in "2s (attempt 1)". Both
// are plain ints, so swapped arguments would still compile.
std::string NoInternet(int seconds, int attempt) {
    return kNoInternet + std::to_string(seconds) + "s (attempt " + std::to_string(attempt) + ")";
}
std::string Countdown(int seconds) { return kCountdown + std::to_string(seconds) + "s..."; }

// The scenes the gate may load. Every one builds empty at once; each build is counted, so a
// test can tell how often a destination was really loaded.
class TestScenes : public engine::SceneSource {
public:
    // Must accept the same names that sceneNames lists; a scene added to one has to be added to
    // the other.
    bool Contains(const std::string& name) const override {
        return name == "Jalan" || name == "Pasar" || name == StandardLoad::kLoadingScreen;
    }
    std::vector<std::string> sceneNames() const override { return {StandardLoad::kLoadingScreen, "Jalan", "Pasar"}; }
    // The name is recorded when the build begins, not when the scene is activated. The loading
    // screen passes through here too, so a count of destinations has to leave it out.
    std::unique_ptr<engine::SceneBuildJob> Begin(const std::string& name, engine::Scene*) override {
        builds.push_back(name);
        return std::make_unique<EmptyBuild>();
    }
    int BuildsOf(const std::string& name) const {
        return static_cast<int>(std::count(builds.begin(), builds.end(), name));
    }

    // Names in the order their builds began, with repeats kept. Nothing clears it during a test,
    // so counts cover the whole run.
    std::vector<std::string> builds;

private:
    class EmptyBuild : public engine::SceneBuildJob {
    public:
        // Reports completion on the first call whatever the argument, so a build adds no steps of
        // its own to a load.
        bool Step(int) override { return true; }
        float progress() const override { return 1.0f; }
        void Activate() override {}
    };
};


// One change of a label: its new text and the game time at which it was written.
struct Change {
    // Taken from the runtime's clock, not the wall clock, which lets tests compare it with Now().
    double time;
    std::string text;
};

// Texts from index `from` to the end, which lets a test skip what was written before the moment it
// cares about. A `from` at or past the end gives an empty list.
std::vector<std::string> Texts(const std::vector<Change>& changes, std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < changes.size(); ++i) out.push_back(changes[i].text);
    return out;
}

int CountText(const std::vector<Change>& changes, const std::string& text) {
    return static_cast<int>(
        std::count_if(changes.begin(), changes.end(), [&](const Change& c) { return c.text == text; }));
}

// Index of the first change with this text at or after `from`, or -1.
int FindText(const std::vector<Change>& changes, const std::string& text, std::size_t from = 0) {
    // A `from` past the end falls straight through to -1. Callers test for >= 0 before they use
    // the result as an index.
    for (std::size_t i = from; i < changes.size(); ++i)
        if (changes[i].text == text) return static_cast<int>(i);
    return -1;
}

// Giving rfind the position 0 lets it match at the start only, so the rest of a long string is not
// searched.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Shared fixture. Members are destroyed in reverse order of declaration, so the runtime, declared
// after the save folder, log, server and scene source, goes before the things it uses. Keep that
// order when adding members.
class GameAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body but still call TearDown, where
        // resetting an empty runtime pointer does nothing.
        ASSERT_TRUE(endpoint.ok());
        engine::RuntimeOptions options;
        options.saveDirectory = saveDir.string();
        // The machine's own network may be down; the tests say what the device reports.
        options.networkReachable = true;
        runtime = std::make_unique<engine::Runtime>(options);
        // Hands over a plain pointer to a fixture member, so `scenes` has to outlive the runtime.
        // A test that replaces the runtime sets the source again.
        engine::SceneManager::SetSource(&scenes);
        // Gives the first paced frame a starting point from which to measure its length.
        lastFrame = Clock::now();
    }

    void TearDown() override {
        runtime.reset();  // ends the gate's routines, which aborts their requests; writes the saves
    }

    // A gate as Init.json places it: the offline panel with its status line and the "Try Now"
    // button and label, or (withUi false) a bare gate. It has started when this returns.
    GameAds* MakeGate(bool withUi = true, const std::string& probeUrl = "") {
        // The gate's fields are filled in before the Frame call at the end, because that frame is
        // the one in which the gate starts. The pointers kept in the fixture are for observing;
        // nothing here deletes them.
        auto* go = engine::GameObject::Create("GameAds");
        gate = go->AddComponent<GameAds>();
        // An empty address means the fixture's own server. Tests that count requests pass the
        // address of a second server, so that the count belongs to this gate alone.
        gate->_probeUrl = probeUrl.empty() ? endpoint.url() : probeUrl;
        if (withUi) {
            panel = engine::GameObject::Create("NoAdsManager", go->transform());
            status = engine::GameObject::Create("Status", panel->transform())->AddComponent<engine::Text>();
            auto* buttonObject = engine::GameObject::Create("ButtonTryNow", panel->transform());
            button = buttonObject->AddComponent<engine::Button>();
            // Starts unpressable, so a button found interactable later was enabled by the gate.
            button->SetInteractable(false);
            label = engine::GameObject::Create("Label", buttonObject->transform())->AddComponent<engine::Text>();
            // Set before the label's callback is attached, so this first text is not recorded and
            // labelChanges begins with the gate's own first change.
            label->SetText("Try Now");
            // Captures the fixture, and reads the clock at the moment of the write, so several
            // changes in one frame carry the same time but keep their order.
            status->onTextChanged = [this](const std::string& text) {
                statusChanges.push_back({runtime->clock().time(), text});
            };
            label->onTextChanged = [this](const std::string& text) {
                labelChanges.push_back({runtime->clock().time(), text});
            };
            gate->_noAdsManager = panel;
            gate->_statusText = status;
            gate->_noButton = button;
            gate->_noButtonLabel = label;
        }
        Frame();  // the gate starts (the panel hides); the ads service finishes initialising
        return gate;
    }

    // One frame. While a web request is in flight the frame lasts as long as it took on the
    // wall clock, as the host paces it; otherwise it is one frame interval.
    void Frame() {
        // Decided before the step. A request that starts during the step therefore affects the
        // length of the next frame, not of this one.
        const bool paced = runtime->Get<engine::HttpClient>().InFlightCount() > 0;
        if (paced) {
            std::this_thread::yield();
            double elapsed = std::chrono::duration<double>(Clock::now() - lastFrame).count();
            // A stall is capped: if 0.6 s of wall time went by, the game advances 0.25 s. Game
            // time can thus fall behind the wall clock during a request but not overtake it.
            runtime->clock().OverrideNextDelta(std::min(elapsed, 0.25));
        }
        auto begin = Clock::now();
        runtime->Step();
        auto end = Clock::now();
        // Paced frames are measured from start to start, so the cost of the step counts as elapsed
        // time. After an unpaced frame the measure starts at its end, so the first paced frame
        // does not include work done before the request could matter.
        lastFrame = paced ? begin : end;
        longestStepMs = std::max(longestStepMs, std::chrono::duration<double, std::milli>(end - begin).count());
        // Sampled after the step and never reset. A panel shown and hidden again within one step
        // would not be noticed.
        if (panel && panel->activeSelf()) panelEverShown = true;
        if (runtime->Get<engine::AdsService>().IsShowing()) adShownFrames++;
    }

    // Frames until `done` holds; false when it does not within the wall-clock limit.
    bool RunUntil(const std::function<bool()>& done, double wallSeconds = 10.0) {
        // The limit is wall time, whatever the game clock says. The condition is tested first, so
        // one that already holds runs no frame, and one that becomes true in the last frame still
        // counts as success.
        const auto deadline = Clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (Clock::now() > deadline) return false;
            Frame();
        }
        return true;
    }

    // Frames until this much game time has passed.
    void RunFor(double seconds) {
        // The small slack absorbs rounding in the summed frame times. If sixty frames add up to a
        // hair under 1.0, the loop stops there instead of running a sixty-first frame and shifting
        // later timings.
        const double end = runtime->clock().time() + seconds - 1e-9;
        // The wall limit grows with the requested time and leaves ten seconds to spare. A fatal
        // failure here returns from RunFor only; the calling test goes on with its next line.
        ASSERT_TRUE(RunUntil([&] { return runtime->clock().time() >= end; }, seconds + 10.0));
    }

    double Now() const { return runtime->clock().time(); }

    static bool LoadingTo(const std::string& scene) {
        return engine::SceneLoader::IsLoading() && engine::SceneLoader::status().destination == scene;
    }

    // The entry probe has decided: the panel is up (offline) or a hand-over happened (online).
    bool EntryDecided() const {
        // The panel is checked for null because a bare gate has none. For such a gate an offline
        // result never makes this true, so waiting on it would run into the time limit.
        return (panel && panel->activeSelf()) || engine::SceneLoader::IsLoading() ||
               runtime->Get<engine::AdsService>().IsShowing();
    }

    void PrintLongestStep(const std::string& what) const {
        // Reports the measurement and sets no bound on it, so a slow machine does not fail a test
        // here.
        std::printf("[ measure  ] %s: longest Runtime::Step %.3f ms\n", what.c_str(), longestStepMs);
    }

    testsupport::TempFolder saves{"desa-gameads"};
    // Bound to the path inside `saves`, so it must stay declared after it.
    const std::filesystem::path& saveDir = saves.path();
    engine::CaptureLogSink log;
    testsupport::TestHttpServer endpoint;
    TestScenes scenes;
    std::unique_ptr<engine::Runtime> runtime;
    Clock::time_point lastFrame;
    // Covers all frames since the fixture was made, including the one in which the gate started.
    double longestStepMs = 0.0;

    GameAds* gate = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Text* status = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    std::vector<Change> statusChanges;
    std::vector<Change> labelChanges;
    bool panelEverShown = false;
    int adShownFrames = 0;
};

// ---- with advertisements off ----

class GameAdsOffTest : public GameAdsTest, public ::testing::WithParamInterface<bool> {};

// Runs once with the flag read from the save and once with it switched off on a gate that has
// already started. In both cases the request must load inside the call and leave no trace besides
// the load.
TEST_P(GameAdsOffTest, LoadsAtOnceWithoutProbePanelOrLogLine) {
    const bool fromSave = GetParam();
    testsupport::TestHttpServer probe;
    ASSERT_TRUE(probe.ok());
    // Must come before MakeGate: a value saved after the gate has started would not be picked up.
    if (fromSave) engine::SaveStore::SaveBool("CanShowAds", false);
    MakeGate(true, probe.url());
    if (fromSave) {
        EXPECT_FALSE(gate->CanShowAds()) << "the saved flag is read when the gate starts";
    } else {
        ASSERT_TRUE(gate->CanShowAds());
        gate->SetCanShowAds(false);
    }
    // Taken after the gate has been set up, so lines logged during start-up do not count against
    // the request.
    const std::size_t linesBefore = log.entries().size();

    gate->TryShowIntersitial("Jalan");
    EXPECT_TRUE(LoadingTo("Jalan")) << "the load starts inside the call";
    EXPECT_FALSE(gate->_flowRunning);
    EXPECT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 0);
    EXPECT_EQ(gate->sceneDestination, "Jalan");

    // Long enough for the whole load to finish, so a late probe, a late panel or a second build
    // would also be caught.
    RunFor(3.0);
    EXPECT_FALSE(engine::SceneLoader::IsLoading());
    EXPECT_EQ(scenes.BuildsOf("Jalan"), 1);
    EXPECT_EQ(probe.probeRequests(), 0);
    EXPECT_FALSE(panelEverShown);
    EXPECT_TRUE(statusChanges.empty());
    // The streamed message is evaluated only when the check fails, so back() is not called on a
    // log that is empty as expected.
    EXPECT_EQ(log.entries().size(), linesBefore) << log.entries().back().message;
    EXPECT_FALSE(runtime->Get<engine::AdsService>().IsShowing());
    EXPECT_EQ(adShownFrames, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, GameAdsOffTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // GoogleTest appends this to the test's name and accepts only
                             // letters, digits and underscores, hence no spaces.
                             return info.param ? std::string("SavedFalse") : std::string("SetDuringTheRun");
                         });

// ---- one flow at a time ----

TEST_F(GameAdsTest, ASecondRequestDuringTheEntryProbeOnlyChangesTheDestination) {
    MakeGate();
    // With no interstitial ready, an online result leads straight to a load, so no advertisement
    // has to be closed first.
    runtime->Get<engine::AdsService>().SetInterstitialReady(false);
    gate->TryShowIntersitial("Jalan");
    ASSERT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 1);
    // Holding the locked state keeps it alive, so a new routine could not be given the same
    // address. The pointer comparison after the second request therefore really shows that the
    // flow was not replaced.
    auto flow = gate->_flowRoutine.state().lock();
    ASSERT_TRUE(flow);

    gate->TryShowIntersitial("Pasar");
    EXPECT_EQ(gate->sceneDestination, "Pasar");
    EXPECT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 1) << "no second probe";
    EXPECT_EQ(gate->_flowRoutine.state().lock(), flow) << "the same flow goes on";

    ASSERT_TRUE(RunUntil([&] { return EntryDecided(); }));
    // The destination is read when the flow hands over, not when it starts, so the newer name wins
    // although the probe was started for "Jalan".
    EXPECT_TRUE(LoadingTo("Pasar"));
    RunFor(3.0);
    EXPECT_EQ(scenes.BuildsOf("Pasar"), 1);
    EXPECT_EQ(scenes.BuildsOf("Jalan"), 0);
    EXPECT_EQ(log.Count(kLoadingDirectly), 1);
}

TEST_F(GameAdsTest, ASecondRequestDuringTheRetryLoopOnlyChangesTheDestination) {
    // Forced offline before the request, so the probes end at once and the flow is already in its
    // retry wait when the second request arrives.
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    MakeGate();
    runtime->Get<engine::AdsService>().SetInterstitialReady(false);
    gate->TryShowIntersitial("Jalan");
    RunFor(0.5);
    auto loop = gate->_flowRoutine.state().lock();
    ASSERT_TRUE(loop);
    const std::size_t changes = statusChanges.size();

    gate->TryShowIntersitial("Pasar");
    EXPECT_EQ(gate->sceneDestination, "Pasar");
    EXPECT_EQ(statusChanges.size(), changes) << "nothing restarts: " << statusChanges.back().text;
    EXPECT_EQ(gate->_flowRoutine.state().lock(), loop);
    EXPECT_FALSE(engine::SceneLoader::IsLoading());

    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([&] { return engine::SceneLoader::IsLoading(); }, 15.0));
    EXPECT_TRUE(LoadingTo("Pasar"));
    RunFor(3.0);
    EXPECT_EQ(scenes.BuildsOf("Pasar"), 1);
    EXPECT_EQ(scenes.BuildsOf("Jalan"), 0);
    // A restarted loop would begin counting again and write the line for attempt 1 a second time.
    EXPECT_EQ(CountText(statusChanges, Trying(1)), 1);
}

// ---- a level is left once ----

TEST_F(GameAdsTest, ARequestWithAdsOffEndsTheFlowThatWaitsForTheNetwork) {
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    MakeGate();
    runtime->Get<engine::AdsService>().SetInterstitialReady(false);
    gate->TryShowIntersitial("Jalan");
    RunFor(0.5);
    ASSERT_TRUE(gate->_flowRunning);
    ASSERT_TRUE(panel->activeSelf());

    // Changing the flag does not end the waiting flow by itself in this test; the request that
    // follows is what has to load and clean up.
    gate->SetCanShowAds(false);
    gate->TryShowIntersitial("Pasar");
    EXPECT_TRUE(LoadingTo("Pasar")) << "with ads off the request loads at once";
    EXPECT_FALSE(gate->_flowRunning) << "and the flow that waited is over";
    EXPECT_FALSE(gate->_flowRoutine.IsRunning());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(button->interactable());

    // The network comes back: nothing loads a second time.
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Outlasts anything the old flow could still do: at most 2 s of retry wait, then a 5 s
    // countdown, then a load. A flow that had survived would show up in the checks below.
    RunFor(10.0);
    EXPECT_EQ(scenes.BuildsOf("Pasar"), 1);
    EXPECT_EQ(scenes.BuildsOf("Jalan"), 0);
    EXPECT_FALSE(log.Contains("is refused")) << "no second load was asked for";
    // The countdown line appears after a retry finds the network, so its absence shows that the
    // loop did not run on unseen.
    EXPECT_EQ(CountText(statusChanges, Countdown(5)), 0);
}

// A request while the gate's own hand-over is under way: its interstitial on screen, or the
// load it started (in each of the loader's phases), with advertisements on or off.
struct HandOverCase {
    const char* name;
    bool duringInterstitial;  // else during the load, this long after it began
    // Game seconds after the interstitial closed. Not used when duringInterstitial is true.
    double secondsIntoLoad;
    bool adsOn;
};

// GoogleTest uses this to print the parameter in failure messages instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const HandOverCase& c) { return os << c.name; }

class GameAdsHandOverTest : public GameAdsTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(GameAdsHandOverTest, ARequestDuringTheHandOverStartsNothing) {
    const HandOverCase& c = GetParam();
    MakeGate();
    auto& ads = runtime->Get<engine::AdsService>();
    // Longer than the game time the test runs, so the interstitial ends when the test closes it
    // and not by itself.
    ads.SetDisplaySeconds(60.0f);
    gate->TryShowIntersitial("Jalan");
    ASSERT_TRUE(RunUntil([&] { return ads.IsShowing(); }));
    ASSERT_EQ(log.Count(kShowing), 1);
    if (!c.duringInterstitial) {
        ads.Close();
        ASSERT_TRUE(LoadingTo("Jalan"));
        RunFor(c.secondsIntoLoad);
        // Guards the timing in the table: if loads became shorter than a case's offset, the test
        // would stop here instead of passing for the wrong reason.
        ASSERT_TRUE(LoadingTo("Jalan")) << "the load is still running";
    }
    gate->SetCanShowAds(c.adsOn);
    // While the interstitial is up, the close callback still has to choose a scene, so the newer
    // name is used. Once the load has begun its destination is fixed and the later request changes
    // nothing.
    const std::string expectedDestination = c.duringInterstitial ? "Pasar" : "Jalan";

    gate->TryShowIntersitial("Pasar");
    EXPECT_FALSE(gate->_flowRunning) << "no second flow";
    EXPECT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 0) << "no probe";
    EXPECT_EQ(log.Count("GameAds: request for 'Pasar' ignored"), 1);
    if (!c.duringInterstitial) {
        EXPECT_TRUE(LoadingTo("Jalan"));
    }

    // A second request is ignored the same way.
    gate->TryShowIntersitial("Pasar");
    EXPECT_EQ(log.Count("GameAds: request for 'Pasar' ignored"), 2);

    if (c.duringInterstitial) {
        EXPECT_TRUE(ads.IsShowing());
        EXPECT_FALSE(engine::SceneLoader::IsLoading());
        ads.Close();  // the close loads the newest destination
        EXPECT_TRUE(LoadingTo("Pasar"));
    }
    RunFor(5.0);
    EXPECT_EQ(scenes.BuildsOf(expectedDestination), 1);
    // Leaves the loading screen out of the total. One remaining build, together with the check
    // above, means that the expected destination was built and no other.
    EXPECT_EQ(static_cast<int>(scenes.builds.size()) - scenes.BuildsOf(StandardLoad::kLoadingScreen), 1)
        << "one destination was loaded";
    EXPECT_EQ(log.Count(kShowing), 1) << "no interstitial over the loading screen";
    EXPECT_FALSE(log.Contains("is refused")) << "no second load was asked for";
    EXPECT_FALSE(ads.IsShowing());

    // Once the hand-over is over, the gate takes requests again.
    gate->SetCanShowAds(false);
    gate->TryShowIntersitial("Jalan");
    EXPECT_TRUE(LoadingTo("Jalan"));
}

// The offsets of 0.1 to 0.8 s are meant to fall into the phases the names mention. The test checks
// that the load is still running, not which phase it is in, so a change to the loader's timings
// calls for new offsets here.
INSTANTIATE_TEST_SUITE_P(Moments, GameAdsHandOverTest,
                         ::testing::Values(HandOverCase{"InterstitialAdsOn", true, 0, true},
                                           HandOverCase{"InterstitialAdsOff", true, 0, false},
                                           HandOverCase{"LoadEntryFadeAdsOn", false, 0.1, true},
                                           HandOverCase{"LoadEntryFadeAdsOff", false, 0.1, false},
                                           HandOverCase{"LoadBuildingAdsOn", false, 0.4, true},
                                           HandOverCase{"LoadBeforeActivationAdsOff", false, 0.55, false},
                                           HandOverCase{"LoadExitFadeAdsOn", false, 0.8, true}),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) { return info.param.name; });

// ---- the probe's address ----

// The host names its own probe address in the runtime's options: a gate made on first use
// (no scene placed one) probes there, so nothing leaves the machine; a gate whose data names
// an address of its own keeps it.
class GameAdsAddressTest : public GameAdsTest, public ::testing::WithParamInterface<bool> {};

// Uses two servers and looks at both counts, so a probe sent to the wrong address shows up as a
// missing request on one and an extra request on the other.
TEST_P(GameAdsAddressTest, TheProbeGoesToTheHostsAddressUnlessTheGateNamesItsOwn) {
    const bool placedWithOwnAddress = GetParam();
    testsupport::TestHttpServer own;
    ASSERT_TRUE(own.ok());
    // The address is an option given when the runtime is built, so the one from SetUp is torn down
    // and a new one made. The scene source then has to be set once more.
    runtime.reset();
    engine::RuntimeOptions options;
    options.saveDirectory = saveDir.string();
    options.networkReachable = true;
    options.probeUrl = endpoint.url();
    runtime = std::make_unique<engine::Runtime>(options);
    engine::SceneManager::SetSource(&scenes);
    runtime->Get<engine::AdsService>().SetInterstitialReady(false);
    if (placedWithOwnAddress) {
        MakeGate(false, own.url());
    } else {
        gate = GameAds::Instance();  // made on first use, with the declared defaults
        Frame();
        // The gate's field still holds the default, yet the request arrives at the host's server.
        // The host's address is thus applied when probing and is not written into the gate.
        ASSERT_EQ(gate->_probeUrl, GameAds::kDefaultProbeUrl);
    }

    gate->TryShowIntersitial("Jalan");
    ASSERT_TRUE(RunUntil([&] { return engine::SceneLoader::IsLoading(); }));
    EXPECT_TRUE(LoadingTo("Jalan"));
    EXPECT_EQ(endpoint.probeRequests(), placedWithOwnAddress ? 0 : 1);
    EXPECT_EQ(own.probeRequests(), placedWithOwnAddress ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Gates, GameAdsAddressTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("PlacedWithItsOwnAddress") : std::string("MadeOnFirstUse");
                         });

// ---- the probe ----

TEST_F(GameAdsTest, AnUnreachableNetworkFailsTheFirstProbeWithoutARequest) {
    // A separate server that would answer if asked, so a count of zero shows that the gate did not
    // even try.
    testsupport::TestHttpServer probe;
    ASSERT_TRUE(probe.ok());
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    MakeGate(true, probe.url());
    ASSERT_FALSE(panel->activeSelf());

    gate->TryShowIntersitial("Jalan");
    // Both probes (the entry's and attempt 1's) end inside the call, without a request.
    EXPECT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 0);
    EXPECT_TRUE(panel->activeSelf()) << "the panel is shown at once";
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(gate->_lastCheckOnline);
    EXPECT_EQ(Texts(statusChanges), (std::vector<std::string>{Trying(1), NoInternet(2, 1)}));

    RunFor(5.0);
    EXPECT_EQ(probe.probeRequests(), 0);
    EXPECT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 0);
    EXPECT_FALSE(engine::SceneLoader::IsLoading());
    // Attempts start every 2 s here, at 0, 2 and 4 s, so the third has begun by the time 5 s have
    // passed.
    EXPECT_GE(FindText(statusChanges, Trying(3)), 0);
}

// One kind of server answer, the time-out the gate is given and the verdict it should reach.
struct ProbeCase {
    Mode mode;
    int timeoutSeconds;
    bool online;
};

std::ostream& operator<<(std::ostream& os, const ProbeCase& c) {
    return os << testsupport::TestHttpServer::ModeName(c.mode) << " time-out " << c.timeoutSeconds;
}

class GameAdsProbeTest : public GameAdsTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(GameAdsProbeTest, TheEndpointsAnswerDecidesOnlineOrOffline) {
    const ProbeCase& c = GetParam();
    endpoint.SetProbeMode(c.mode);
    MakeGate();
    // Set after the gate has started but before its first request, so the entry probe already runs
    // with this limit.
    gate->_requestTimeout = c.timeoutSeconds;
    runtime->Get<engine::AdsService>().SetInterstitialReady(false);
    const std::size_t linesBefore = log.entries().size();

    gate->TryShowIntersitial("Jalan");
    ASSERT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 1);
    EXPECT_FALSE(panel->activeSelf()) << "nothing is shown while the entry probe runs";
    // Offline, the wait ends in the frame in which the panel appears. The checks below rely on
    // this, because they look at attempt 1 while it is still in flight.
    ASSERT_TRUE(RunUntil([&] { return EntryDecided(); })) << "the probe never ended";

    EXPECT_EQ(gate->_lastCheckOnline, c.online);
    if (c.online) {
        EXPECT_TRUE(LoadingTo("Jalan"));
        EXPECT_FALSE(panelEverShown);
        EXPECT_FALSE(gate->_flowRunning);
        EXPECT_EQ(log.Count(kLoadingDirectly), 1);
    } else {
        EXPECT_FALSE(engine::SceneLoader::IsLoading());
        EXPECT_TRUE(panel->activeSelf());
        // The entry probe has no number of its own; the first attempt of the retry loop is the one
        // counted as 1.
        EXPECT_EQ(status->text(), Trying(1));
        EXPECT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 1) << "attempt 1 probes again";
        EXPECT_TRUE(gate->_flowRunning);
        // Offline is not an error: the gate logs nothing.
        EXPECT_EQ(log.entries().size(), linesBefore) << log.entries().back().message;
    }
    PrintLongestStep(std::string("probe ") + testsupport::TestHttpServer::ModeName(c.mode));
}

// 200 and 204 count as online, 404 and 500 do not, although the server was reached in all four
// cases. Hang and Trickle get a limit of 1 s, which keeps the run short, as the others do not need
// theirs to expire.
INSTANTIATE_TEST_SUITE_P(Answers, GameAdsProbeTest,
                         ::testing::Values(ProbeCase{Mode::Ok204, 5, true}, ProbeCase{Mode::Ok200, 5, true},
                                           ProbeCase{Mode::NotFound404, 5, false},
                                           ProbeCase{Mode::Error500, 5, false}, ProbeCase{Mode::Hang, 1, false},
                                           ProbeCase{Mode::Reset, 5, false}, ProbeCase{Mode::Malformed, 5, false},
                                           ProbeCase{Mode::Trickle, 1, false}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) {
                             return std::string(testsupport::TestHttpServer::ModeName(info.param.mode)) + "Timeout" +
                                    std::to_string(info.param.timeoutSeconds);
                         });

TEST_F(GameAdsTest, NoAnswerWithinTheDefaultFiveSecondsCountsAsOffline) {
    endpoint.SetProbeMode(Mode::Hang);
    MakeGate();
    // Pins the default, since this test does not set the field and the numbers below depend on it.
    ASSERT_EQ(gate->_requestTimeout, 5);
    const double start = Now();

    gate->TryShowIntersitial("Jalan");
    ASSERT_TRUE(RunUntil([&] { return EntryDecided(); }, 15.0)) << "the time-out never ran out";
    // Frames follow the wall clock while the request is in flight, so the game time that
    // passed is at most the wall time, and the request gave up after 5 s of it.
    EXPECT_GE(Now() - start, 4.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(gate->_lastCheckOnline);
    EXPECT_EQ(status->text(), Trying(1));
    EXPECT_FALSE(engine::SceneLoader::IsLoading());
    PrintLongestStep("probe hanging for the whole 5 s time-out");
}

// ---- the retry loop ----

TEST_F(GameAdsTest, OfflineStatusLinesFollowEachOtherOneSecondApart) {
    // Without a network no request is in flight, so frames are not paced by the wall clock and the
    // times can be checked closely.
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    MakeGate();
    const double start = Now();
    gate->TryShowIntersitial("Jalan");
    // Stops halfway between two ticks: the lines due at 6 s are in and the one due at 7 s is not.
    RunFor(6.5);

    struct Expected {
        double at;
        std::string text;
    };
    // With a 2 s interval attempt n starts at 2(n - 1) s, so attempt 3 starts at 4 s. Its probe
    // fails at once, which puts "2s" at the same time as "Trying" and "1s" one second later. No
    // "0s" line is written; the next attempt takes its place.
    const std::vector<Expected> expected{
        {0, Trying(1)}, {0, NoInternet(2, 1)}, {1, NoInternet(1, 1)}, {2, Trying(2)}, {2, NoInternet(2, 2)},
        {3, NoInternet(1, 2)}, {4, Trying(3)}, {4, NoInternet(2, 3)}, {5, NoInternet(1, 3)}, {6, Trying(4)},
        {6, NoInternet(2, 4)},
    };
    // Fatal, because the loop below indexes both lists by the same i and needs them to be equally
    // long.
    ASSERT_EQ(Texts(statusChanges), [&] {
        std::vector<std::string> texts;
        for (const auto& e : expected) texts.push_back(e.text);
        return texts;
    }());
    // 0.5 / 60 s is about 8.3 ms, half a frame at 60 frames per second, so a line written one such
    // frame early or late fails.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(statusChanges[i].time - start, expected[i].at, 0.5 / 60.0) << expected[i].text;
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(gate->_flowRunning);
}

TEST_F(GameAdsTest, ARetryIntervalWithAFractionWaitsItsCeilingInWholeSeconds) {
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    MakeGate();
    // 2.5 s is rounded up to 3: the lines count 3, 2, 1 and attempt 2 comes at 3 s, not at 2.5 s.
    gate->_retryInterval = 2.5f;
    const double start = Now();
    gate->TryShowIntersitial("Jalan");
    RunFor(3.5);

    ASSERT_EQ(Texts(statusChanges), (std::vector<std::string>{Trying(1), NoInternet(3, 1), NoInternet(2, 1),
                                                              NoInternet(1, 1), Trying(2), NoInternet(3, 2)}));
    // Times in seconds for the six lines above. The two zeros and the two threes are an attempt
    // and its failure written at the same moment.
    const double at[] = {0, 0, 1, 2, 3, 3};
    for (std::size_t i = 0; i < statusChanges.size(); ++i)
        EXPECT_NEAR(statusChanges[i].time - start, at[i], 0.5 / 60.0) << statusChanges[i].text;
}

TEST_F(GameAdsTest, ARetryIntervalOfZeroProbesAgainAtOnce) {
    endpoint.SetProbeMode(Mode::NotFound404);
    MakeGate();
    // With nothing to wait for there is no "Auto retry" line either, as the exact list below
    // shows. Here the server's answers set the pace of the attempts.
    gate->_retryInterval = 0.0f;
    gate->TryShowIntersitial("Jalan");
    ASSERT_TRUE(RunUntil([&] { return FindText(statusChanges, Trying(4)) >= 0; }));
    EXPECT_EQ(Texts(statusChanges), (std::vector<std::string>{Trying(1), Trying(2), Trying(3), Trying(4)}));
    EXPECT_FALSE(engine::SceneLoader::IsLoading());
}

TEST_F(GameAdsTest, ARetryIntervalOfZeroWithoutNetworkTriesOncePerFrameInsteadOfFreezing) {
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    MakeGate();
    gate->_retryInterval = 0.0f;
    gate->TryShowIntersitial("Jalan");  // returns: the loop waits a frame between attempts
    // Just one attempt has run inside the call. A loop that did not yield would fail at once over
    // and over and never return to the caller.
    EXPECT_EQ(Texts(statusChanges), (std::vector<std::string>{Trying(1)}));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Texts(statusChanges), (std::vector<std::string>{Trying(1), Trying(2), Trying(3), Trying(4)}));
}

TEST_F(GameAdsTest, ASuccessfulProbeCountsDownFiveSecondsThenLoads) {
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    MakeGate();
    runtime->Get<engine::AdsService>().SetInterstitialReady(false);
    gate->TryShowIntersitial("Jalan");
    // Lands inside the 2 s wait after attempt 1. The network comes back now but is first noticed
    // by attempt 2.
    RunFor(0.5);
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    ASSERT_TRUE(RunUntil([&] { return FindText(statusChanges, Countdown(5)) >= 0; }));
    const int first = FindText(statusChanges, Countdown(5));
    const double t0 = statusChanges[first].time;
    // Index first - 1 is valid because attempt 1 wrote its lines before the network was switched
    // on.
    EXPECT_EQ(statusChanges[first - 1].text, Trying(2));
    EXPECT_FALSE(button->interactable()) << "no press during the countdown";
    EXPECT_TRUE(gate->_lastCheckOnline);

    // "1s..." is written 4 s after the first countdown line and the load is due at 5 s, so 4.5 s
    // lies between the two.
    RunFor(4.5);
    EXPECT_EQ(Texts(statusChanges, first),
              (std::vector<std::string>{Countdown(5), Countdown(4), Countdown(3), Countdown(2), Countdown(1)}));
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(statusChanges[first + k].time - t0, k, 0.5 / 60.0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(engine::SceneLoader::IsLoading());
    EXPECT_FALSE(log.Contains(kLoadingDirectly));

    // One second after "1s..." the panel hides and the destination loads.
    ASSERT_TRUE(RunUntil([&] { return engine::SceneLoader::IsLoading(); }));
    EXPECT_NEAR(Now() - t0, 5.0, 0.5 / 60.0);
    EXPECT_TRUE(LoadingTo("Jalan"));
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(log.Contains(kLoadingDirectly));
    // Ending the flow puts the texts and the button back to their resting state, so the panel does
    // not open with old contents the next time.
    EXPECT_EQ(status->text(), "");
    EXPECT_EQ(label->text(), "Try Now");
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(gate->_flowRunning);
    EXPECT_FALSE(gate->_flowRoutine.IsRunning());
}

// ---- the hand-over ----

TEST_F(GameAdsTest, OnlineAtOnceShowsTheInterstitialAndLoadsOnlyWhenItCloses) {
    MakeGate();
    auto& ads = runtime->Get<engine::AdsService>();
    ASSERT_TRUE(ads.IsInterstitialReady());
    // Keeps the interstitial open through the 2 s below, so that a load in that time could not
    // come from a normal close.
    ads.SetDisplaySeconds(60.0f);
    gate->TryShowIntersitial("Jalan");
    ASSERT_TRUE(RunUntil([&] { return EntryDecided(); }));

    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(log.Count(kShowing), 1);
    EXPECT_FALSE(log.Contains(kLoadingDirectly));
    EXPECT_FALSE(gate->_flowRunning) << "the flow is over while the interstitial is on screen";
    RunFor(2.0);
    EXPECT_FALSE(engine::SceneLoader::IsLoading());
    EXPECT_EQ(scenes.BuildsOf("Jalan"), 0);

    ads.Close();
    EXPECT_TRUE(LoadingTo("Jalan")) << "the closed callback loads";
    RunFor(3.0);
    EXPECT_EQ(scenes.BuildsOf("Jalan"), 1);
    EXPECT_FALSE(panelEverShown);
    // Writes of an empty text are allowed, as the gate may clear its line; a text the player could
    // read is not.
    for (const auto& c : statusChanges) EXPECT_EQ(c.text, "") << "nothing is shown when online at once";
}

TEST_F(GameAdsTest, NoInterstitialReadyLoadsTheSceneDirectly) {
    MakeGate();
    runtime->Get<engine::AdsService>().SetInterstitialReady(false);
    gate->TryShowIntersitial("Jalan");
    ASSERT_TRUE(RunUntil([&] { return EntryDecided(); }));
    EXPECT_TRUE(LoadingTo("Jalan"));
    EXPECT_EQ(log.Count(kLoadingDirectly), 1);
    EXPECT_FALSE(log.Contains(kShowing));
    RunFor(3.0);
    EXPECT_EQ(scenes.BuildsOf("Jalan"), 1);
    EXPECT_EQ(adShownFrames, 0);
    EXPECT_FALSE(panelEverShown);
}

TEST_F(GameAdsTest, AdsSwitchedOffDuringTheFlowLoadWithoutALogLine) {
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    MakeGate();
    gate->TryShowIntersitial("Jalan");
    RunFor(0.5);
    // No new request follows, so the waiting flow itself has to reach the load. The interstitial
    // is left ready, which means that the flag alone decides against showing it.
    gate->SetCanShowAds(false);
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([&] { return engine::SceneLoader::IsLoading(); }));
    EXPECT_TRUE(LoadingTo("Jalan"));
    EXPECT_FALSE(log.Contains(kShowing));
    EXPECT_FALSE(log.Contains(kLoadingDirectly));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(adShownFrames, 0);
}

// ---- "Try Now" ----

TEST_F(GameAdsTest, TryNowCoolsDownFiveSecondsBesideTheRetryLoop) {
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    MakeGate();
    gate->ManualTryNow();  // no flow yet: nothing happens
    EXPECT_TRUE(statusChanges.empty());
    EXPECT_TRUE(labelChanges.empty());
    EXPECT_FALSE(gate->_manualCooldownActive);

    gate->TryShowIntersitial("Jalan");
    RunFor(0.5);
    // Marks where the press begins in the record, so the retry loop's earlier lines are left out
    // of the comparison.
    const std::size_t before = statusChanges.size();
    const double pressed = Now();
    ASSERT_TRUE(button->Click());
    EXPECT_TRUE(gate->_manualCooldownActive);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(Texts(labelChanges), (std::vector<std::string>{"Try Now (5)"}));
    // Without a network the manual probe ends inside the click, so both lines are already there
    // before another frame runs.
    EXPECT_EQ(Texts(statusChanges, before), (std::vector<std::string>{kManualCheck, kStillOffline}));

    // While it counts, presses do nothing: the button refuses them, and so does the gate.
    RunFor(1.0);
    EXPECT_FALSE(button->Click());
    // Calls the gate directly, past the disabled button, to show that the gate itself also refuses
    // during the cooldown.
    gate->ManualTryNow();
    EXPECT_EQ(CountText(statusChanges, kManualCheck), 1);

    // Brings the time since the press to 5.5 s, half a second after the label should have returned
    // to "Try Now".
    RunFor(4.5);
    EXPECT_EQ(Texts(labelChanges), (std::vector<std::string>{"Try Now (5)", "Try Now (4)", "Try Now (3)",
                                                             "Try Now (2)", "Try Now (1)", "Try Now"}));
    // Label change i is due i seconds after the press: "Try Now (5)" at 0 and plain "Try Now" at
    // 5.
    for (std::size_t i = 0; i < labelChanges.size(); ++i)
        EXPECT_NEAR(labelChanges[i].time - pressed, static_cast<double>(i), 0.5 / 60.0) << labelChanges[i].text;
    EXPECT_TRUE(button->interactable()) << "the flow runs, the panel is up and the last probe was offline";
    EXPECT_FALSE(gate->_manualCooldownActive);
    // The retry loop went on with its own attempts meanwhile.
    EXPECT_GE(FindText(statusChanges, Trying(3), before), 0);
    EXPECT_TRUE(gate->_flowRunning);

    ASSERT_TRUE(button->Click()) << "pressable again";
    EXPECT_EQ(CountText(statusChanges, kManualCheck), 2);
    EXPECT_EQ(labelChanges.back().text, "Try Now (5)");
}

TEST_F(GameAdsTest, TheManualCheckWaitsForItsProbeAndTheLoopOverwritesItsLine) {
    endpoint.SetProbeMode(Mode::NotFound404);
    MakeGate();
    gate->TryShowIntersitial("Jalan");
    ASSERT_TRUE(RunUntil([&] { return status->text() == NoInternet(2, 1); }));
    // Leaves 0.75 s until the loop writes its "1s" line. The manual probe has to be answered
    // within that time, or its result line would come after the loop's and the order checked below
    // would differ.
    RunFor(0.25);

    ASSERT_TRUE(button->Click());
    EXPECT_EQ(status->text(), kManualCheck);
    EXPECT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return status->text() != kManualCheck; }));
    EXPECT_EQ(status->text(), kStillOffline);
    EXPECT_FALSE(gate->_lastCheckOnline);
    ASSERT_TRUE(RunUntil([&] { return status->text() != kStillOffline; }));
    // The loop goes on from where it was, with the same attempt number; a manual check neither
    // resets nor advances it.
    EXPECT_EQ(status->text(), NoInternet(1, 1));
}

TEST_F(GameAdsTest, WithoutCooldownTheButtonStaysPressableAndEveryPressChecks) {
    // Probes that hang for their 1-s time-out, so the manual checks overlap each other and the
    // retry loop's own attempt.
    endpoint.SetProbeMode(Mode::Hang);
    MakeGate();
    // Zero turns the cooldown off altogether: no counting label, and the button stays enabled
    // after a press.
    gate->_manualRetryCooldown = 0;
    gate->_requestTimeout = 1;
    gate->TryShowIntersitial("Jalan");
    ASSERT_TRUE(RunUntil([&] { return panel->activeSelf(); }));
    ASSERT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 1) << "attempt 1";

    for (int press = 1; press <= 3; ++press) {
        ASSERT_TRUE(button->Click()) << "press " << press;
        EXPECT_TRUE(button->interactable());
        EXPECT_FALSE(gate->_manualCooldownActive);
        // No frame runs between the presses, so nothing can finish in the meantime: 2, 3 and then
        // 4 requests are in flight, attempt 1 among them.
        EXPECT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 1 + press);
    }
    EXPECT_EQ(CountText(statusChanges, kManualCheck), 3);
    ASSERT_TRUE(RunUntil([&] { return CountText(statusChanges, kStillOffline) == 3; }));
    // The message calls front(), which is valid because it is evaluated only when the list is not
    // empty.
    EXPECT_TRUE(labelChanges.empty()) << "no cooldown label: " << labelChanges.front().text;
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(gate->_flowRunning);
}

// Both the retry loop and a manual check find the device online: whichever countdown ends
// first hands over, and only that one.
struct BothOnlineCase {
    const char* name;
    // True when the button is pressed before the loop notices the network; false when the manual
    // check joins a loop countdown that is already running.
    bool manualFirst;
    bool interstitialReady;
};

class GameAdsBothOnlineTest : public GameAdsTest, public ::testing::WithParamInterface<BothOnlineCase> {};

TEST_P(GameAdsBothOnlineTest, HandOverHappensExactlyOnce) {
    const BothOnlineCase& c = GetParam();
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    MakeGate();
    auto& ads = runtime->Get<engine::AdsService>();
    ads.SetInterstitialReady(c.interstitialReady);
    // Short enough for the interstitial to close by itself in the 10 s below, so the load that
    // follows it is covered as well.
    ads.SetDisplaySeconds(1.0f);
    gate->TryShowIntersitial("Jalan");
    RunFor(0.5);
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    if (c.manualFirst) {
        ASSERT_TRUE(button->Click());  // the manual countdown starts ~1.5 s before the loop's
    } else {
        ASSERT_TRUE(RunUntil([&] { return FindText(statusChanges, Countdown(5)) >= 0; }));
        RunFor(1.0);
        EXPECT_FALSE(button->interactable());
        // The loop's countdown has disabled the button, so a click would not reach the gate.
        gate->ManualTryNow();  // as a wired call would; the loop's countdown is a second ahead
        EXPECT_EQ(status->text(), kManualCheck);
    }
    // Covers both countdowns, the one-second interstitial and the load. With the manual check
    // first, the countdowns end about 5 s and 6.5 s after the press, so the later one has time to
    // attempt a second hand-over.
    RunFor(10.0);

    // Without this the single hand-over could simply mean that one of the two checks never got as
    // far as its countdown.
    EXPECT_EQ(CountText(statusChanges, Countdown(5)), 2) << "both countdowns ran";
    // The sum catches a mixed double hand-over, one showing and one direct load, and the next line
    // checks that it was the right kind.
    EXPECT_EQ(log.Count(kShowing) + log.Count(kLoadingDirectly), 1);
    EXPECT_EQ(log.Count(c.interstitialReady ? kShowing : kLoadingDirectly), 1);
    EXPECT_EQ(log.Count("[Ads] Interstitial shown"), c.interstitialReady ? 1 : 0);
    EXPECT_EQ(scenes.BuildsOf("Jalan"), 1);
    EXPECT_FALSE(log.Contains("is refused")) << "no second load was asked for";
    EXPECT_FALSE(gate->_flowRunning);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(button->interactable());
}

INSTANTIATE_TEST_SUITE_P(Orders, GameAdsBothOnlineTest,
                         ::testing::Values(BothOnlineCase{"ManualFirstWithInterstitial", true, true},
                                           BothOnlineCase{"LoopFirstWithoutInterstitial", false, false}),
                         [](const ::testing::TestParamInfo<BothOnlineCase>& info) { return info.param.name; });

// ---- a bare gate ----

TEST_F(GameAdsTest, AGateWithoutUiStillProbesRetriesAndLoads) {
    testsupport::TestHttpServer probe;
    ASSERT_TRUE(probe.ok());
    probe.SetProbeMode(Mode::NotFound404);
    MakeGate(false, probe.url());
    runtime->Get<engine::AdsService>().SetInterstitialReady(false);

    gate->TryShowIntersitial("Jalan");
    // There is no panel to watch, so progress is read from the server. Waiting for no request in
    // flight makes sure that attempt 1 has ended and the retry wait has begun.
    ASSERT_TRUE(RunUntil([&] { return probe.probeRequests() >= 2 && runtime->Get<engine::HttpClient>().InFlightCount() == 0; }));
    EXPECT_EQ(probe.probeRequests(), 2) << "the entry probe and attempt 1";
    EXPECT_TRUE(gate->_flowRunning);
    // Longer than the 2 s retry wait, so attempt 2 falls inside it.
    RunFor(2.5);
    EXPECT_GE(probe.probeRequests(), 3) << "attempt 2 after the retry wait";

    probe.SetProbeMode(Mode::Ok204);
    ASSERT_TRUE(RunUntil([&] { return engine::SceneLoader::IsLoading(); }, 15.0));
    EXPECT_TRUE(LoadingTo("Jalan"));
    EXPECT_FALSE(gate->_flowRunning);
    RunFor(3.0);
    EXPECT_EQ(scenes.BuildsOf("Jalan"), 1);
    // Running without panel, texts and button is a normal state: the gate must not report it as a
    // warning or an error.
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.message;
}

// ---- the console ----

TEST_F(GameAdsTest, ToggleAdsTwiceLogsDisabledThenEnabledAndChangesNothingElse) {
    MakeGate();
    ASSERT_TRUE(engine::DevConsole::Instance().Run("ToggleAds", {}));
    // The command flips a field separate from the one CanShowAds reports, which is why CanShowAds
    // is still expected to be true further down.
    EXPECT_FALSE(gate->_usingAds);
    ASSERT_TRUE(engine::DevConsole::Instance().Run("ToggleAds", {}));
    EXPECT_TRUE(gate->_usingAds);

    std::vector<std::string> lines;
    // Picks out the command's own lines, so other log output does not disturb the exact
    // comparison.
    for (const auto& entry : log.entries())
        if (StartsWith(entry.message, "Ads are now ")) lines.push_back(entry.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"Ads are now disabled", "Ads are now enabled"}));
    EXPECT_TRUE(gate->CanShowAds());
    EXPECT_FALSE(gate->_flowRunning);
    EXPECT_EQ(runtime->Get<engine::HttpClient>().InFlightCount(), 0);
    RunFor(1.0);
    EXPECT_FALSE(engine::SceneLoader::IsLoading());
    EXPECT_TRUE(statusChanges.empty());
}

TEST_F(GameAdsTest, TheConsoleCommandRunsTheWholeGate) {
    MakeGate();
    runtime->Get<engine::AdsService>().SetInterstitialReady(false);
    ASSERT_TRUE(engine::DevConsole::Instance().Run("ads.try", {"Jalan"}));
    EXPECT_EQ(gate->sceneDestination, "Jalan");
    // The command goes through the probe like a normal request, so the flow is still running when
    // Run returns and the load comes some frames later.
    EXPECT_TRUE(gate->_flowRunning);
    ASSERT_TRUE(RunUntil([&] { return EntryDecided(); }));
    EXPECT_TRUE(LoadingTo("Jalan"));
}

}  // namespace
}  // namespace Script::Game
