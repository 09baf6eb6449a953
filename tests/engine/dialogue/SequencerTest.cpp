/*
 * Plays sequences against a stepped runtime and checks when their commands start, pause, stop and
 * are destroyed. A probe command writes these moments to a global journal, which the tests compare
 * after stepping frames or seconds. The first tests drive the Sequencer directly; the last two go
 * through the DialogueManager, where SequencerLinePlayer ties the length of a line to its
 * sequence.
 */
#include "engine/dialogue/Sequencer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/SequencerLinePlayer.h"
#include "tests/support/DialogueDatabaseFile.h"
#include "tests/support/TestRuntime.h"

namespace {

// A command that records its moments and stops after `frames` per-frame steps (parameter 0).
std::vector<std::string> g_journal;

// The journal lives outside the command because the last entry is written when the command is
// destroyed, after which the object can't be asked.
class SequencerCommandProbe : public engine::SequencerCommand {
public:
    void Start() override {
        g_journal.push_back("start " + GetParameter(0) + " " + std::to_string(Parameters()));
        // A parameter that is no number, as in Probe(a), falls back to a million steps, so that
        // command is still running whenever a test cuts it short or pauses it.
        left_ = GetParameterAsInt(0, 1000000);
    }
    void Update() override {
        // Counts down before testing: with 3 the value goes 2, 1, 0 and the third step stops the
        // command.
        if (--left_ <= 0) Stop();
    }
    void OnDestroy() override { g_journal.push_back("destroyed " + GetParameter(0)); }
    void OnDialoguePause() override { g_journal.push_back("pause " + GetParameter(0)); }
    void OnDialogueUnpause() override { g_journal.push_back("unpause " + GetParameter(0)); }

private:
    int left_ = 0;
};

// Sequences write just "Probe"; the command is found under the registered name with
// "SequencerCommand" in front.
const engine::TypeRegistration<SequencerCommandProbe> kProbe("SequencerCommandProbe", [](auto&) {});

class SequencerTest : public ::testing::Test {
protected:
    // The journal is global and would otherwise carry entries over from the test before.
    SequencerTest() { g_journal.clear(); }
    int Running() const { return static_cast<int>(sequencer.commands().size()); }

    engine::CaptureLogSink log;
    // Declared after the log, so the runtime is built while messages are already captured, and
    // before the reference below, which is taken from it.
    testsupport::TestRuntime world;
    engine::Sequencer& sequencer = world.Get<engine::Sequencer>();
};

TEST_F(SequencerTest, AWordMakesTheCommandOfExactlyThatNameAndOthersAreOneWarningEach) {
    // Only the first word matches: "probe" and "PROBE" differ from "Probe" in case, and the other
    // two have no command. The result counts the one that was found.
    EXPECT_EQ(sequencer.PlaySequence("Probe(3, b); probe(1); Nothing(2); MessageEvent(); PROBE()", nullptr, nullptr), 1);
    EXPECT_EQ(log.Count("there is no command"), 4);
    EXPECT_TRUE(log.Contains("'probe'") && log.Contains("'MessageEvent'") && log.Contains("'Nothing'"));
    world.Step();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"start 3 2"}));
    EXPECT_TRUE(sequencer.IsPlaying());
    world.StepFrames(3);  // three per-frame steps, then it stops and goes at the end of that frame
    EXPECT_FALSE(sequencer.IsPlaying());
    EXPECT_EQ(g_journal.back(), "destroyed 3");
    EXPECT_EQ(Running(), 0);
}

TEST_F(SequencerTest, ACommandWithAStartTimeIsMadeWhenTheDialogueClockReachesIt) {
    sequencer.PlaySequence("Probe(100)@0.5", nullptr, nullptr);
    EXPECT_TRUE(sequencer.IsPlaying());
    // Still short of 0.5. The full second spent paused must not count, so the last 0.1 brings the
    // clock to 0.55 and the command starts.
    world.StepSeconds(0.45);
    EXPECT_TRUE(g_journal.empty());
    // The dialogue clock stands still while the dialogue system is paused.
    sequencer.Pause();
    world.StepSeconds(1.0);
    EXPECT_TRUE(g_journal.empty());
    sequencer.Unpause();
    world.StepSeconds(0.1);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"start 100 1"}));
}

TEST_F(SequencerTest, ASequenceCutShortDestroysItsRunningCommandsOneFrameLater) {
    sequencer.PlaySequence("Probe(a); Probe(b)@5", nullptr, nullptr);
    world.StepFrames(2);
    sequencer.StopSequence();
    // The sequence counts as over at once, although the running command is destroyed only in the
    // next step.
    EXPECT_FALSE(sequencer.IsPlaying());
    EXPECT_EQ(g_journal, (std::vector<std::string>{"start a 1"}));
    world.Step();
    EXPECT_EQ(g_journal.back(), "destroyed a");
    // Goes past the start time of 5, when Probe(b) would have written its entry.
    world.StepSeconds(6.0);
    EXPECT_EQ(g_journal.size(), 2u);  // the waiting one was dropped
}

TEST_F(SequencerTest, PauseAndUnpauseReachTheRunningCommands) {
    sequencer.PlaySequence("Probe(a); Probe(b)", nullptr, nullptr);
    world.Step();
    sequencer.Pause();
    // Pauses are not counted: the second one sends nothing to the commands, and a single Unpause
    // resumes them.
    sequencer.Pause();
    sequencer.Unpause();
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"start a 1", "start b 1", "pause a", "pause b", "unpause a", "unpause b"}));
}

// Through the dialogue manager: a line with a sequence lasts until its commands have stopped;
// a line whose sequence makes no command lasts as long as its text.
TEST_F(SequencerTest, ALineLastsUntilItsCommandsHaveStopped) {
    ASSERT_TRUE(testsupport::UseDialogueDatabase(R"json({
      "actors": [{"id": 1, "name": "Player", "isPlayer": true}, {"id": 2, "name": "Ibu"}],
      "conversations": [{"id": 1, "title": "T", "actorId": 2, "conversantId": 1, "entries": [
        {"id": 1, "actorId": 2, "conversantId": 1, "dialogueText": "a", "sequence": "Probe(30)", "links": [2]},
        {"id": 2, "actorId": 2, "conversantId": 1, "dialogueText": "b", "sequence": "Nothing(1)", "links": []}]}]})json"));
    engine::SequencerLinePlayer::Install(world);
    auto& dm = world.Get<engine::DialogueManager>();
    // The second line has no command to wait for, so this minimum sets its length; the steps of
    // 0.9 and 0.2 seconds below end on either side of it.
    dm.SetMinSubtitleSeconds(1.0f);
    auto* ibu = engine::GameObject::Create("Ibu");
    auto* player = engine::GameObject::Create("Player");
    ASSERT_TRUE(dm.StartConversation("T", ibu->transform(), player->transform()));
    // Probe(30) is still running after 25 frames and has stopped by 35, when the link has led on
    // to entry 2.
    world.StepFrames(25);
    EXPECT_EQ(dm.CurrentEntry()->id, 1);
    world.StepFrames(10);
    ASSERT_TRUE(dm.IsLineActive());
    EXPECT_EQ(dm.CurrentEntry()->id, 2);
    world.StepSeconds(0.9);
    EXPECT_TRUE(dm.IsLineActive());
    world.StepSeconds(0.2);
    EXPECT_FALSE(dm.IsConversationActive());
}

TEST_F(SequencerTest, ContinuingALineCutsItsSequenceShort) {
    ASSERT_TRUE(testsupport::UseDialogueDatabase(R"json({
      "actors": [{"id": 1, "name": "Player", "isPlayer": true}, {"id": 2, "name": "Ibu"}],
      "conversations": [{"id": 1, "title": "T", "actorId": 2, "conversantId": 1, "entries": [
        {"id": 1, "actorId": 2, "conversantId": 1, "dialogueText": "a", "sequence": "Probe(1000)", "links": []}]}]})json"));
    engine::SequencerLinePlayer::Install(world);
    auto& dm = world.Get<engine::DialogueManager>();
    auto* ibu = engine::GameObject::Create("Ibu");
    ASSERT_TRUE(dm.StartConversation("T", ibu->transform(), ibu->transform()));
    world.StepFrames(2);
    dm.Pause();
    dm.Unpause();
    // The probe has most of its 1000 steps left, so only the cut can end it this early. As with
    // StopSequence, its destruction shows one step later.
    ASSERT_TRUE(dm.Continue());
    EXPECT_EQ(g_journal, (std::vector<std::string>{"start 1000 1", "pause 1000", "unpause 1000"}));
    world.Step();
    EXPECT_EQ(g_journal.back(), "destroyed 1000");
}

}  // namespace
