/*
 * Plays cutscenes through LevelCutScene and watches what happens to input, the two HUD groups and
 * the cutscene's stop handlers. A framed play switches these off at once and registers a handler
 * that restores them at the stop, while an unframed play touches none of them. Fades are counted
 * against a moving baseline in the shared level, so SettleFades has to run before the action whose
 * fades are to be counted.
 */
#include <gtest/gtest.h>

#include "engine/core/platform/CaptureLogSink.h"
#include "tests/Script/Levels/CutsceneLevel.h"
#include "tests/support/DialogueDatabaseFile.h"

namespace {

class LevelCutSceneTest : public ::testing::Test {
protected:
    // Declared before the level, so it already captures while the level is built and is destroyed
    // after it.
    engine::CaptureLogSink log;
    testsupport::CutsceneLevel level;
};

TEST_F(LevelCutSceneTest, UnframedPlayLeavesInputHudsAndTheStopEventAlone) {
    auto* cutscene = level.MakeCutscene("Intro", 1.0f);
    // Takes the baseline for NewFades once earlier fades have had time to end, so the zeros below
    // speak only for the unframed play.
    level.SettleFades();
    level.cutscenes->PlayCutscene(cutscene, false);
    EXPECT_TRUE(cutscene->isPlaying());
    EXPECT_TRUE(level.input->CanUseInput());
    EXPECT_EQ(level.NewFades(), 0u);
    EXPECT_EQ(cutscene->stopHandlerCount(), 0u);
    level.rt.StepSeconds(1.5);
    EXPECT_FALSE(cutscene->isPlaying());
    EXPECT_EQ(level.NewFades(), 0u);
}

TEST_F(LevelCutSceneTest, FramedPlayHidesUntilTheStopAndAFramedReplayWhileRunningRestoresTwice) {
    auto* cutscene = level.MakeCutscene("Intro", 2.0f);
    level.SettleFades();
    level.cutscenes->PlayCutscene(cutscene, true);
    EXPECT_FALSE(level.input->CanUseInput());
    EXPECT_FALSE(level.hudGroup->blocksRaycasts);
    EXPECT_FALSE(level.questGroup->blocksRaycasts);
    EXPECT_EQ(level.NewFades(), 2u);
    level.rt.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(level.hudGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(level.questGroup->alpha, 0.0f);

    // Input goes off, the HUDs fade out again and a second restore joins; the replay is refused.
    level.input->SetCanUseInput(true);
    // Called for its side effect on the baseline, which still holds the 2 from the first play.
    // Those fades have ended, so without this call the replay's 2 running fades would be compared
    // with 2 and read as 0.
    level.NewFades();
    const float at = cutscene->currentTime();
    level.cutscenes->PlayCutscene(cutscene, true);
    EXPECT_FALSE(level.input->CanUseInput());
    EXPECT_EQ(level.NewFades(), 2u);
    // The refused replay still registers its restore, because framing happens whether or not the
    // cutscene accepts the play.
    EXPECT_EQ(cutscene->stopHandlerCount(), 2u);
    EXPECT_TRUE(log.Contains("Cutscene 'Intro' is already playing"));
    EXPECT_FLOAT_EQ(cutscene->currentTime(), at);

    // About 1.2 s of the 2 s cutscene have passed after this, so the fade-outs are over and the
    // baseline is taken before the stop starts the fade-ins.
    level.SettleFades();
    level.RunToStop(cutscene);
    EXPECT_TRUE(level.input->CanUseInput());
    // Two restore handlers times two HUDs gives 4. RunToStop returns as soon as the stop is seen,
    // while these fades are still active and can be counted.
    EXPECT_EQ(level.NewFades(), 4u) << "both HUDs fade in twice";
    level.rt.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(level.hudGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(level.questGroup->alpha, 1.0f);
}

TEST_F(LevelCutSceneTest, EachOfTwoRunsInTurnRestoresOnce) {
    auto* cutscene = level.MakeCutscene("Intro", 2.0f);
    for (int run = 0; run < 2; ++run) {
        level.cutscenes->PlayCutscene(cutscene, true);
        EXPECT_EQ(cutscene->stopHandlerCount(), 1u) << run;
        level.SettleFades();
        level.RunToStop(cutscene);
        EXPECT_TRUE(level.input->CanUseInput()) << run;
        EXPECT_EQ(level.NewFades(), 2u) << run;
        // A handler leaves the cutscene once its run has stopped. If it stayed, the second run
        // would hold 2 handlers and fade the HUDs 4 times.
        EXPECT_EQ(cutscene->stopHandlerCount(), 0u) << run;
    }
}

TEST_F(LevelCutSceneTest, AMissingOrDestroyedCutsceneIsNullAndChangesNothing) {
    engine::Ref<engine::Cutscene> gone = level.MakeCutscene("Gone", 1.0f);
    level.SettleFades();
    // Clearing the log first makes the count of 1 belong to this call alone, so each of the three
    // cases must log its own message.
    auto refused = [&](const engine::Ref<engine::Cutscene>& cutscene, const char* what) {
        log.Clear();
        level.cutscenes->PlayCutscene(cutscene, true);
        EXPECT_EQ(log.Count("Cutscene is null"), 1) << what;
        EXPECT_TRUE(level.input->CanUseInput()) << what;
        EXPECT_EQ(level.NewFades(), 0u) << what;
    };
    refused(nullptr, "empty");
    // Destroy takes effect at the end of the frame: the reference can still be followed below, yet
    // PlayCutscene must already treat the cutscene as null. After the next step the reference
    // itself tests false.
    engine::Object::Destroy(gone->gameObject());
    refused(gone, "destroyed this frame");
    EXPECT_EQ(gone->stopHandlerCount(), 0u);
    EXPECT_FALSE(gone->isPlaying());
    level.rt.Step();
    ASSERT_FALSE(gone);
    refused(gone, "gone");
}

// Input is a single on/off value without a count of who switched it off. The conversation's end
// therefore turns it on although the framed cutscene is still running and has not restored
// anything yet.
TEST_F(LevelCutSceneTest, AConversationEndingDuringAFramedCutsceneSwitchesInputOn) {
    ASSERT_TRUE(testsupport::UseDialogueDatabase(R"({"actors": [{"id": 1, "name": "Player", "isPlayer": true},
        {"id": 2, "name": "Ibu"}], "conversations": [{"id": 1, "title": "T", "actorId": 2, "conversantId": 1,
        "entries": [{"id": 1, "dialogueText": "Halo."}]}]})"));
    auto* cutscene = level.MakeCutscene("Intro", 5.0f);
    level.cutscenes->PlayCutscene(cutscene, true);
    auto& dialogue = level.rt.Get<engine::DialogueManager>();
    ASSERT_TRUE(dialogue.StartConversation("T", nullptr, nullptr));
    EXPECT_FALSE(level.input->CanUseInput());
    dialogue.StopConversation();
    EXPECT_TRUE(cutscene->isPlaying());
    EXPECT_TRUE(level.input->CanUseInput()) << "the last writer decides";
}

}  // namespace
