/*
 * Drives additive loads with a loading screen and single loads that replace every scene, without
 * any scene files. A fake source hands out build jobs that create a fixed number of objects over
 * as many steps as the budget needs. The tests start a load, step the runtime frame by frame, and
 * read the loader's status, the scenes that remain and the log. The source is installed through a
 * static call, so the fixture sets it before each test and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/LoadingScreenView.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneLoader.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneSource.h"

namespace {

// Each scene is a number of empty objects, built a budget's worth per step.
class CountingJob : public engine::SceneBuildJob {
public:
    CountingJob(engine::Scene* scene, int objects) : scene_(scene), total_(objects) {}
    // made_ carries over, so each call goes on where the last one stopped. With 1000 objects and a
    // budget of 25, the 40th call returns true; a job with no objects is done at once.
    bool Step(int budget) override {
        for (int i = 0; i < budget && made_ < total_; ++i, ++made_) {
            auto* go = engine::GameObject::Create("o" + std::to_string(made_), nullptr, scene_);
            // Objects stay inactive until Activate, so a half-built scene does not come alive
            // while others are still being made.
            go->SetActive(false);
            roots_.push_back(go);
        }
        return made_ >= total_;
    }
    // The cast keeps the division from being cut to whole numbers: 1 of 3 gives about 0.33. The
    // test for zero avoids dividing by an empty total.
    float progress() const override { return total_ ? static_cast<float>(made_) / total_ : 1.0f; }
    void Activate() override {
        for (auto& r : roots_)
            if (r) r->SetActive(true);
    }

private:
    engine::Scene* scene_;
    int total_;
    int made_ = 0;
    std::vector<engine::Ref<engine::GameObject>> roots_;
};

// The loading screen's fader and bar; the test reads what the loader last wrote.
class RecordingView : public engine::Component, public engine::LoadingScreenView {
public:
    void SetFade(float alpha) override { fade = alpha; }
    void SetProgress(float value) override { progress = value; }
    // Stays at -1, outside the range of a fade, until the first SetFade call.
    float fade = -1.0f;
    float progress = -1.0f;
};

// The "Screen" scene holds a recording view beside its objects.
class ScreenJob : public CountingJob {
public:
    explicit ScreenJob(engine::Scene* scene) : CountingJob(scene, 1), scene_(scene) {}
    void Activate() override {
        CountingJob::Activate();
        engine::GameObject::Create("View", nullptr, scene_)->AddComponent<RecordingView>();
    }

private:
    // The base class keeps its scene_ private, so Activate needs this copy to create the view.
    engine::Scene* scene_;
};

class FakeSource : public engine::SceneSource {
public:
    // A set is sorted, so sceneNames gives A, B, Big, Screen whatever the order here.
    std::set<std::string> names{"Screen", "A", "B", "Big"};
    bool Contains(const std::string& n) const override { return names.count(n) > 0; }
    std::vector<std::string> sceneNames() const override { return {names.begin(), names.end()}; }
    std::unique_ptr<engine::SceneBuildJob> Begin(const std::string& n, engine::Scene* s) override {
        if (n == "Screen") return std::make_unique<ScreenJob>(s);
        // Big needs many steps, so its load spans frames; three objects keep the other loads
        // short.
        return std::make_unique<CountingJob>(s, n == "Big" ? 1000 : 3);
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SceneManager::SetSource(&source); }
    // The manager was given a pointer to a member of this fixture, so it has to be cleared before
    // the fixture is destroyed.
    void TearDown() override { engine::SceneManager::SetSource(nullptr); }

    engine::SceneLoadRequest Request(const std::string& dest) {
        engine::SceneLoadRequest r;
        r.destination = dest;
        r.loadingScreen = "Screen";
        return r;
    }
    // Persistent scenes are left out. The order is that of loadedScenes, and the comparisons in
    // the tests depend on it.
    std::vector<std::string> Loaded() {
        std::vector<std::string> out;
        for (auto* s : rt.loadedScenes())
            if (!s->isPersistent()) out.push_back(s->name());
        return out;
    }
    void RunLoad() {
        // The limit turns a load that never ends into a failed check instead of a hanging test.
        for (int i = 0; i < 2000 && engine::SceneLoader::IsLoading(); ++i) rt.Step();
    }

    // Declared before rt, so it outlives the runtime when the fixture is destroyed.
    FakeSource source;
    engine::Runtime rt;
    engine::CaptureLogSink log;
};

TEST_F(SceneLoaderTest, SecureLoadRefusesScenesOutsideTheBuild) {
    EXPECT_FALSE(engine::SceneLoader::Load(Request("Nowhere")));
    EXPECT_TRUE(log.Contains("scene 'Nowhere' is not in the build; nothing is loaded."));
    auto r = Request("A");
    r.loadingScreen = "NoScreen";
    // Here the destination exists and only the loading screen is unknown, which must be enough to
    // refuse the request.
    EXPECT_FALSE(engine::SceneLoader::Load(r));
    EXPECT_FALSE(engine::SceneLoader::IsLoading());
}

TEST_F(SceneLoaderTest, ASecondRequestWhileLoadingIsRefusedAndTheFirstCompletes) {
    ASSERT_TRUE(engine::SceneLoader::Load(Request("A")));
    EXPECT_FALSE(engine::SceneLoader::Load(Request("B")));
    EXPECT_TRUE(log.Contains("the request for 'B' is refused"));
    RunLoad();
    EXPECT_EQ(rt.activeScene()->name(), "A");
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"A"}));
}

TEST_F(SceneLoaderTest, UnloadMethodsDecideWhatStays) {
    struct Case {
        engine::UnloadMethod method;
        std::vector<std::string> after;
    };
    for (const Case& c : {Case{engine::UnloadMethod::AllScenes, {"A"}},
                          Case{engine::UnloadMethod::ActiveScene, {"Other", "A"}},
                          Case{engine::UnloadMethod::None, {"Other", "Start", "A"}}}) {
        // Taken before Other and Start exist, so the loop below unloads only what the previous
        // pass left. Start is made active first, so the active scene is not among those removed.
        auto old = rt.loadedScenes();
        rt.CreateScene("Other");
        rt.SetActiveScene(rt.CreateScene("Start"));
        for (auto* s : old)
            if (!s->isPersistent()) rt.UnloadScene(s);
        auto r = Request("A");
        r.unloadMethod = c.method;
        ASSERT_TRUE(engine::SceneLoader::Load(r));
        RunLoad();
        EXPECT_EQ(Loaded(), c.after) << static_cast<int>(c.method);
    }
}

TEST_F(SceneLoaderTest, ALargeSceneIsBuiltOverSeveralFramesByPriority) {
    auto frames = [&](engine::LoadPriority p) {
        auto r = Request("Big");
        r.priority = p;
        // With no bar animation and no fades, the frame count reflects the building of the scene.
        r.interpolateProgress = false;
        r.entryFadeDuration = r.exitFadeDuration = 0;
        EXPECT_TRUE(engine::SceneLoader::Load(r));
        long long start = rt.clock().frameCount();
        RunLoad();
        return rt.clock().frameCount() - start;
    };
    long long low = frames(engine::LoadPriority::Low);
    long long high = frames(engine::LoadPriority::High);
    // 1000 / 25 makes 40 frames; the bound of 30 leaves some room.
    EXPECT_GT(low, 30);  // 1000 objects at 25 a frame
    EXPECT_LT(high, low);
}

TEST_F(SceneLoaderTest, TheBarFollowsItsSpeedAndSpeedIntervals) {
    auto r = Request("A");
    r.progressBarSpeed = 1.0f;
    // From 0.5 on, speed 10 replaces speed 1.
    r.speedIntervals = {{0.5f, 10.0f}};
    r.entryFadeDuration = r.exitFadeDuration = 0;
    ASSERT_TRUE(engine::SceneLoader::Load(r));
    // At speed 1 the first half takes 30 frames, then speed 10 finishes it in 3 more.
    int frames = 0;
    while (engine::SceneLoader::status().shown < 1.0f && frames < 200) {
        rt.Step();
        ++frames;
    }
    // 30 + 3 frames are expected for the bar; the upper bound leaves three more.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 36);
}

TEST_F(SceneLoaderTest, FadeCurveAndDebugTrace) {
    auto r = Request("A");
    r.entryFadeDuration = 1.0f;
    r.entryFadeCurve = [](float t) { return t * t; };
    r.debugMode = true;
    ASSERT_TRUE(engine::SceneLoader::Load(r));
    rt.StepSeconds(0.5);
    // Halfway, the curve gives 0.5 * 0.5 = 0.25, where a straight fade would give 0.5. At 60
    // frames a second, one frame more gives about 0.267, still within the tolerance.
    EXPECT_NEAR(engine::SceneLoader::status().fade, 0.25f, 0.03f);
    RunLoad();
    EXPECT_TRUE(log.Contains("Scene loader: entry fade (A)"));
    EXPECT_TRUE(log.Contains("Scene loader: done (A)"));
}

TEST_F(SceneLoaderTest, SingleModeReplacesEverySceneAtTheNextFrame) {
    rt.CreateScene("Old");
    ASSERT_TRUE(engine::SceneManager::LoadScene("B"));
    // LoadScene only records the request; the scenes are replaced in the next Step.
    EXPECT_TRUE(engine::SceneManager::singleLoadPending());
    rt.Step();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(rt.activeScene()->name(), "B");
    EXPECT_FALSE(engine::SceneManager::LoadScene("Nowhere"));
}

// A single-mode load during an additive one wins cleanly, whatever the additive load is doing:
// the additive load ends (no routine of it runs on, nothing writes to its destroyed loading
// screen), only the single load's scene stays, and the next additive load is taken and done.
TEST_F(SceneLoaderTest, ASingleLoadEndsTheAdditiveLoadInEveryPhase) {
    using Status = engine::SceneLoader::Status;
    struct Phase {
        const char* name;
        std::function<bool(const Status&)> reached;
    };
    // Some phases share a step name, so the numbers tell them apart: a fade of exactly 1 means the
    // entry fade is over and the delay runs, and a full bar means loading waits for activation.
    const Phase phases[] = {
        {"entry fade", [](const Status& s) { return s.step == "entry fade" && s.fade > 0.2f && s.fade < 0.8f; }},
        {"the delay after the entry fade", [](const Status& s) { return s.step == "entry fade" && s.fade == 1.0f; }},
        {"loading", [](const Status& s) { return s.step == "loading" && s.shown > 0.0f && s.shown < 1.0f; }},
        {"before activation", [](const Status& s) { return s.step == "loading" && s.shown >= 1.0f; }},
        {"the frame the destination activates", [this](const Status& s) {
             return s.step == "exit fade" && rt.activeScene() && rt.activeScene()->name() == "A";
         }},
        {"exit fade", [](const Status& s) { return s.step == "exit fade" && s.fade > 0.2f && s.fade < 0.8f; }},
    };
    // The standard load's numbers, in both fade modes.
    for (engine::FadeMode mode : {engine::FadeMode::FadeInThenOut, engine::FadeMode::FadeOutThenIn}) {
        for (const Phase& phase : phases) {
            SCOPED_TRACE(std::string(phase.name) + (mode == engine::FadeMode::FadeInThenOut ? ", in then out" : ", out then in"));
            // Frame-exact phases when the fade runs the other way round.
            auto reached = [&](const Status& s) {
                Status seen = s;
                // Turns the fade round so that the same conditions serve both modes: a fade that
                // has reached 0 reads as exactly 1, and the window from 0.2 to 0.8 maps onto
                // itself.
                if (mode == engine::FadeMode::FadeOutThenIn) seen.fade = 1.0f - s.fade;
                return phase.reached(seen);
            };
            // The previous pass leaves A as the loaded scene, so a new active scene is needed
            // before A can be seen to activate again.
            rt.SetActiveScene(rt.CreateScene("Start"));
            auto r = Request("A");
            r.priority = engine::LoadPriority::High;
            // At 60 frames a second this fade takes 15 frames and the exit fade 12, so some frames
            // fall inside the 0.2 to 0.8 window.
            r.entryFadeDuration = 0.25f;
            r.delayAfterEntryFade = 0.1f;
            r.delayBeforeActivation = 0.25f;
            r.exitFadeDuration = 0.2f;
            r.progressBarSpeed = 5.0f;
            r.fadeMode = mode;
            ASSERT_TRUE(engine::SceneLoader::Load(r));
            int frames = 0;
            // Stops at the first frame that shows the phase, so the single load below strikes
            // exactly there.
            while (engine::SceneLoader::IsLoading() && !reached(engine::SceneLoader::status()) && frames < 600) {
                rt.Step();
                ++frames;
            }
            ASSERT_TRUE(engine::SceneLoader::IsLoading()) << "the phase was never seen";

            ASSERT_TRUE(engine::SceneManager::LoadScene("B"));
            rt.Step();
            EXPECT_FALSE(engine::SceneLoader::IsLoading());
            EXPECT_FALSE(engine::SceneLoader::status().loading);
            EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
            EXPECT_TRUE(log.Contains("Scene loader: the load of 'A' ends; 'B' replaces every scene."));
            // The request's fades and delays add up to 0.8 seconds and the bar needs 0.2 at speed
            // 5, so 2 seconds would be long enough for a surviving routine to show itself.
            rt.StepSeconds(2.0);  // nothing of the ended load comes back
            EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
            EXPECT_EQ(rt.activeScene()->name(), "B");

            ASSERT_TRUE(engine::SceneLoader::Load(Request("A"))) << "a later load is taken";
            RunLoad();
            EXPECT_EQ(Loaded(), (std::vector<std::string>{"A"}));
            // Otherwise the message about the ended load would still be there and satisfy the same
            // check in the next pass.
            log.Clear();
        }
    }
}

}  // namespace
