/*
 * Checks how a cutscene calls its clips and handles its file. The fixture builds cutscenes from
 * JSON text, whose clips are of a recording type that writes each call into a list; a test then
 * plays, steps or previews and compares the list. The clips find that list through a global
 * pointer which the fixture sets and clears, so only one fixture can be recording at a time.
 * Take() empties the list, which makes each comparison cover just the calls since the last one.
 * The later tests check fields and error lines of the file format.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/cutscene/ActorActionClip.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/CutsceneFile.h"
#include "engine/cutscene/CutsceneSequencer.h"
#include "engine/core/scene/Scene.h"
#include "engine/math/FloatText.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Cutscene;
using engine::CutsceneState;

// The clips are created from the file by type name, so a test cannot hand them its list; they
// reach it through this pointer. It is null when no CutsceneTest is alive.
std::vector<std::string>* g_calls = nullptr;

// Writes each call the cutscene makes as "label:enter", "label:update 0.5", ...
class RecordingClip : public engine::ActorActionClip {
public:
    void OnEnter() override { Note("enter"); }
    void OnUpdate(float t) override { Note("update " + engine::FloatText::Format(t)); }
    void OnExit() override { Note("exit"); }
    void OnReverse() override { Note("reverse"); }
    std::string label = "clip";
    int count = 0;

private:
    void Note(const std::string& what) {
        // Drops the call when no test is recording, such as one made while the fixture is being
        // torn down.
        if (g_calls) g_calls->push_back(label + ":" + what);
    }
};

// The first argument is the type name that the JSON uses. Base brings in what is registered for
// the base class, and the word template is needed because the type of t depends on the lambda's
// parameter.
const engine::TypeRegistration<RecordingClip> kRecordingClip("TestRecordingClip", [](auto& t) {
    t.template Base<engine::ActorActionClip>();
    t.Field("label", &RecordingClip::label);
    t.Field("count", &RecordingClip::count);
});

class CutsceneTest : public ::testing::Test {
protected:
    CutsceneTest() {
        // Set before the cutscene exists, so no call can be missed. The members, the runtime among
        // them, are already built when this body runs.
        g_calls = &calls;
        actor = engine::GameObject::Create("Actor");
        cutscene = engine::GameObject::Create("Cutscenes")->AddComponent<Cutscene>();
    }
    // This body runs before the members are destroyed, so calls made while the runtime shuts down
    // find a null pointer and are not recorded.
    ~CutsceneTest() override { g_calls = nullptr; }

    // Builds the cutscene from file text; returns the error lines logged.
    int Build(const std::string& text) {
        engine::CutsceneFile file = engine::CutsceneFile::Parse(text, "test.json");
        cutscene->Build(file);
        // Read after Build, so that problems noted on the file during the build are counted along
        // with those from parsing.
        return file.errorCount();
    }

    // A one-track cutscene of `length` s with clips "a" [start, start + len] ...
    void Clips(float length, std::initializer_list<std::pair<float, float>> clips) {
        // Pairs are start and length, not start and end: {0.25, 0.25} covers 0.25 s to 0.5 s.
        // Labels run from "a" in the order given.
        std::string text = R"({"length": )" + engine::FloatText::Format(length) + R"(, "tracks": [{"actor": "Actor", "clips": [)";
        char label = 'a';
        bool first = true;
        for (auto [start, len] : clips) {
            if (!first) text += ",";
            first = false;
            text += R"({"type": "TestRecordingClip", "start": )" + engine::FloatText::Format(start) +
                    R"(, "length": )" + engine::FloatText::Format(len) + R"(, "fields": {"label": ")" +
                    std::string(1, label++) + R"("}})";
        }
        // A failed ASSERT returns from this helper only and the calling test goes on. The macro
        // also needs a function that returns void, which is why the helper returns nothing.
        ASSERT_EQ(Build(text + "]}]}"), 0);
    }

    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // Swapping with an empty list hands over the calls and clears the record in one step.
        out.swap(calls);
        return out;
    }

    // Declared first and therefore destroyed last, after the runtime and the clips that write into
    // it.
    std::vector<std::string> calls;
    engine::CaptureLogSink log;
    testsupport::TestRuntime rt;
    engine::GameObject* actor = nullptr;
    Cutscene* cutscene = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(CutsceneTest, ClipsAreEnteredUpdatedAndExitedAsGameTimeRuns) {
    Clips(1.0f, {{0.0f, 0.5f}, {0.25f, 0.25f}});
    cutscene->Play();
    // Play itself samples time 0, before any frame is stepped. Clip "b" starts at 0.25 s and stays
    // untouched.
    EXPECT_EQ(Take(), (Calls{"a:enter", "a:update 0"}));
    rt.clock().SetTimeScale(0.0f);  // game time: nothing moves while time stands
    rt.Step();
    EXPECT_EQ(cutscene->currentTime(), 0.0f);
    rt.clock().SetTimeScale(1.0f);
    // Throws away whatever was recorded so far, so that the next list covers only the 0.3 s in
    // which the time passes the start of "b".
    Take();
    rt.StepSeconds(0.3);
    Calls got = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_NE(std::find(got.begin(), got.end(), "b:enter"), got.end());
    rt.StepSeconds(1.0);
    got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "a:exit"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "b:exit"), got.end());
    EXPECT_EQ(cutscene->state(), CutsceneState::Stopped);
    // A finished run leaves the time at its end and does not rewind it.
    EXPECT_EQ(cutscene->currentTime(), 1.0f);
}

TEST_F(CutsceneTest, PlayIsRefusedWhileRunningAndResumesAPausedRun) {
    Clips(2.0f, {{0.0f, 2.0f}});
    cutscene->Play();
    rt.StepSeconds(0.5);
    const float at = cutscene->currentTime();
    // The refused request must change neither the time nor the state; it only logs a line.
    cutscene->Play();
    EXPECT_TRUE(log.Contains("Cutscene 'Cutscenes' is already playing; the play request is ignored."));
    EXPECT_EQ(cutscene->currentTime(), at);
    EXPECT_EQ(cutscene->state(), CutsceneState::Playing);

    cutscene->Pause();
    rt.StepSeconds(0.5);
    EXPECT_EQ(cutscene->currentTime(), at);
    EXPECT_EQ(cutscene->state(), CutsceneState::Paused);
    // Clears the calls made before the pause, so that the empty list below speaks for the resume
    // alone.
    Take();
    cutscene->Play();
    EXPECT_TRUE(Take().empty()) << "a resume samples nothing again";
    rt.StepSeconds(0.5);
    EXPECT_GT(cutscene->currentTime(), at);
}

// Handlers may be added before or during a run. They are called in the order they were added and
// the list is then empty, both for a run that reaches its end and for one ended by Stop().
TEST_F(CutsceneTest, StopHandlersRunOnceInOrderForTheRunTheyJoined) {
    Clips(1.0f, {{0.0f, 1.0f}});
    std::vector<std::string> order;
    cutscene->AddStopHandler([&] { order.push_back("before"); });
    cutscene->Play();
    cutscene->AddStopHandler([&] { order.push_back("during"); });
    rt.StepSeconds(2.0);
    EXPECT_EQ(order, (std::vector<std::string>{"before", "during"}));
    EXPECT_EQ(cutscene->stopHandlerCount(), 0u);

    // Nothing carries over: a second run calls only its own.
    order.clear();
    cutscene->Play();
    cutscene->AddStopHandler([&] { order.push_back("second"); });
    // Stop() calls the handler before it returns; no frame is stepped before the check.
    cutscene->Stop();
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));
    cutscene->Stop();  // a stopped cutscene does not stop again
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(CutsceneTest, AStopHandlerMayReplayTheCutsceneAndAddHandlersForThatRun) {
    Clips(1.0f, {{0.0f, 1.0f}});
    int replays = 0;
    std::vector<std::string> order;
    // Runs while the stop handlers are being called. The handler it adds belongs to the run it has
    // just started, so it must not be called in this round, while "second", which is still
    // waiting, must be.
    cutscene->AddStopHandler([&] {
        order.push_back("first");
        ++replays;
        cutscene->Play();
        cutscene->AddStopHandler([&] { order.push_back("next run"); });
    });
    cutscene->AddStopHandler([&] { order.push_back("second"); });
    cutscene->Play();
    // The run ends at 1 s and the replay is about half a second in. Another 1.5 s takes the replay
    // past its own end, which calls "next run" only; "first" is not carried over, so there is no
    // third run.
    rt.StepSeconds(1.5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(cutscene->state(), CutsceneState::Playing);
    rt.StepSeconds(1.5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "next run"}));
    EXPECT_EQ(replays, 1);
}

TEST_F(CutsceneTest, PlayingBackwardsReversesTheClipsItPassesOver) {
    Clips(2.0f, {{0.5f, 0.5f}, {1.5f, 0.5f}});
    // Has to be set before Play, which picks the starting point by the direction: with a negative
    // speed that is the end, 2 s.
    cutscene->playbackSpeed = -1.0f;
    cutscene->Play();
    EXPECT_EQ(cutscene->currentTime(), 2.0f);
    rt.StepSeconds(3.0);
    Calls got = Take();
    EXPECT_EQ(cutscene->state(), CutsceneState::Stopped);
    EXPECT_NE(std::find(got.begin(), got.end(), "b:reverse"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "a:reverse"), got.end());
    // The run begins at the end, every clip passed on the way there; running back calls no enter.
    EXPECT_EQ(std::count(got.begin(), got.end(), "b:enter"), 1);
    // The exit comes from setting up the start at 2 s, where "b" counts as already passed; the
    // reverse comes later, when the time runs back over its start at 1.5 s.
    EXPECT_LT(std::find(got.begin(), got.end(), "b:exit"), std::find(got.begin(), got.end(), "b:reverse"));
}

TEST_F(CutsceneTest, PreviewScrubsForwardsAndBackwards) {
    Clips(4.0f, {{1.0f, 1.0f}, {3.0f, 0.5f}});
    ASSERT_TRUE(cutscene->Preview(1.5f));
    // Clips get their local time: 1.5 s in the cutscene is 0.5 s after the start of "a".
    EXPECT_EQ(Take(), (Calls{"a:enter", "a:update 0.5"}));
    ASSERT_TRUE(cutscene->Preview(3.25f));
    // The jump passes the end of "a" at 2 s, so it first gets an update at its full length of 1
    // and then its exit, before "b" is entered at 3.25 - 3 = 0.25.
    EXPECT_EQ(Take(), (Calls{"a:update 1", "a:exit", "b:enter", "b:update 0.25"}));
    // Back into "a" from after its end: no enter, an update; then back over its start: reverse.
    ASSERT_TRUE(cutscene->Preview(1.25f));
    EXPECT_EQ(Take(), (Calls{"b:reverse", "a:update 0.25"}));
    ASSERT_TRUE(cutscene->Preview(0.0f));
    EXPECT_EQ(Take(), (Calls{"a:reverse"}));
    // Past either end the time is held there; a time that is no number is refused.
    ASSERT_TRUE(cutscene->Preview(99.0f));
    EXPECT_EQ(cutscene->currentTime(), 4.0f);
    // nanf gives a value that compares false with everything, so a range check alone could not
    // hold it at either end.
    EXPECT_FALSE(cutscene->Preview(std::nanf("")));
    // From here on the cutscene is running, and Preview refuses even a valid time.
    cutscene->Play();
    EXPECT_FALSE(cutscene->Preview(1.0f));
    EXPECT_TRUE(log.Contains("is running; stop it before previewing"));
}

TEST_F(CutsceneTest, ClipFieldsComeFromTheFileThroughTheRegistry) {
    ASSERT_EQ(Build(R"({"length": 3, "tracks": [{"name": "Walk", "actor": "Actor", "clips": [
        {"type": "TestRecordingClip", "start": 1, "length": 1.5, "blendIn": 0.25, "blendOut": 0.5,
         "fields": {"label": "x", "count": 7}}]}]})"),
              0);
    ASSERT_EQ(cutscene->tracks().size(), 1u);
    const auto& track = *cutscene->tracks()[0];
    EXPECT_EQ(track.name(), "Walk");
    // The file gives the path "Actor", and the build has resolved it to the fixture's object.
    EXPECT_EQ(track.actor(), actor);
    ASSERT_EQ(track.clips().size(), 1u);
    // The track holds its clips through the base class; the cast shows that the type name in the
    // file led to the registered class.
    auto* clip = dynamic_cast<RecordingClip*>(track.clips()[0].get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->label, "x");
    EXPECT_EQ(clip->count, 7);
    EXPECT_EQ(clip->startTime(), 1.0f);
    EXPECT_EQ(clip->length(), 1.5f);
    EXPECT_EQ(clip->blendIn(), 0.25f);
    EXPECT_EQ(clip->blendOut(), 0.5f);
    EXPECT_EQ(clip->actor(), actor);
    EXPECT_EQ(clip->cutscene(), cutscene);
    // The file gives the clip no name, so it goes by its registered type name.
    EXPECT_EQ(clip->name(), "TestRecordingClip");
    EXPECT_EQ(cutscene->length(), 3.0f);
}

TEST_F(CutsceneTest, BadEntriesAreLoggedOnceEachAndTheRestLoads) {
    struct Case {
        const char* clip;
        const char* line;
        // Each text holds a good clip at index 0 and the case's clip at index 1. So 1 means that
        // the bad clip was left out, and 2 that it was kept with the faulty value replaced or
        // ignored.
        std::size_t clipsLeft;
    };
    // The faults fall into two groups. An unknown type, a registered type that is no clip, and a
    // start past the end drop the clip; a bad number, an overlong clip and a bad field cost only
    // that value. The numbers in the messages refer to the length of 4 s set below: 3 + 2 = 5 runs
    // past it, so that clip is cut there.
    for (const Case& c : {
             Case{R"({"type": "NoSuchClip"})", "test.json: /tracks/0/clips/1/type: unknown clip type NoSuchClip; left out", 1},
             Case{R"({"type": "Cutscene"})", "unknown clip type Cutscene; left out", 1},
             Case{R"({"type": "TestRecordingClip", "start": -1})",
                  "/tracks/0/clips/1/start: start must be a finite number of seconds from 0, not -1; 0 is used", 2},
             Case{R"({"type": "TestRecordingClip", "length": "NaN"})",
                  "length must be a finite number of seconds from 0, not text; the clip's own value is kept", 2},
             Case{R"({"type": "TestRecordingClip", "blendIn": 1e300})",
                  "blendIn must be a finite number of seconds from 0, not 1e+300", 2},
             Case{R"({"type": "TestRecordingClip", "start": 5})",
                  "/tracks/0/clips/1: TestRecordingClip starts at 5 s, not before the cutscene's end at 4 s; left out", 1},
             Case{R"({"type": "TestRecordingClip", "start": 3, "length": 2})",
                  "/tracks/0/clips/1: TestRecordingClip runs past the cutscene's end at 4 s; it stops there", 2},
             Case{R"({"type": "TestRecordingClip", "fields": {"nope": 1}})", "unknown field nope of TestRecordingClip", 2},
             Case{R"({"type": "TestRecordingClip", "fields": {"count": "many"}})",
                  "count of TestRecordingClip does not take many; left as it was", 2},
         }) {
        log.Clear();
        std::string text = std::string(R"({"length": 4, "tracks": [{"actor": "Actor", "clips": [{"type": "TestRecordingClip"}, )") +
                           c.clip + "]}]}";
        // One fault must give one error, so a second message caused by the first would fail here.
        EXPECT_EQ(Build(text), 1) << c.clip;
        EXPECT_TRUE(log.Contains(c.line)) << c.clip;
        ASSERT_EQ(cutscene->tracks().size(), 1u) << c.clip;
        EXPECT_EQ(cutscene->tracks()[0]->clips().size(), c.clipsLeft) << c.clip;
    }
}

TEST_F(CutsceneTest, TracksWithoutAnActorAndBrokenFilesAreLoggedAndLeftOut) {
    struct Case {
        const char* text;
        const char* line;
        // How many tracks are left after the build. Where one track is bad and another names
        // "Actor", the good one must survive; text that is not valid JSON or not an object leaves
        // none.
        std::size_t tracks;
    };
    for (const Case& c : {
             Case{R"({"length": 2, "tracks": [{"clips": [{"type": "TestRecordingClip"}]}, {"actor": "Actor"}]})",
                  "test.json: /tracks/0/actor: a track needs the path of its actor; the track and its 1 clips are left out", 1},
             Case{R"({"length": 2, "tracks": [{"actor": "Nobody", "clips": []}, {"actor": "Actor"}]})",
                  "/tracks/0/actor: no object Nobody for the track's actor", 1},
             Case{R"({"length": -2, "tracks": []})", "/length: the length must be a finite number of seconds from 0", 0},
             Case{R"({"tracks": [], "extra": 1})", "/extra: unknown key extra", 0},
             Case{R"({"length": 2, "tracks": [)", "test.json: /: malformed JSON", 0},
             Case{R"([1, 2])", "a cutscene file must be a JSON object", 0},
             Case{R"({"length": 2, "tracks": [7, {"actor": "Actor", "clips": [null]}]})", "a track must be a JSON object, not number", 1},
         }) {
        log.Clear();
        // At least one and not exactly one, since a text may hold more than one fault: the last
        // has both a number for a track and a null for a clip.
        EXPECT_GE(Build(c.text), 1) << c.text;
        EXPECT_TRUE(log.Contains(c.line)) << c.text;
        EXPECT_EQ(cutscene->tracks().size(), c.tracks) << c.text;
        cutscene->Play();  // whatever was built plays and stops without trouble
        // Longer than the 2 s that the valid lengths give, so a run that started has time to reach
        // its end.
        rt.StepSeconds(3.0);
        EXPECT_EQ(cutscene->state(), CutsceneState::Stopped) << c.text;
    }
}

}  // namespace
