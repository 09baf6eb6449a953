/*
 * Covers the three components that start a cutscene: a helper called directly, a trigger volume
 * the player walks into, and a finale that depends on the game's finish flag. All of them go
 * through the level's framed play, so input and HUDs are switched off and later restored. Much of
 * what is tested is order: whether a component's own finish step runs before or after that restore
 * decides what the player can do afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/Game/GameManager.h"
#include "Script/Misc/HasFinish.h"
#include "Script/Misc/PlayCutsceneHelper.h"
#include "Script/Misc/PlayCutsceneOnTrigger.h"
#include "engine/core/object/Transform.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "tests/Script/Levels/CutsceneLevel.h"

namespace {

using Script::Misc::HasFinish;
using Script::Misc::PlayCutsceneHelper;
using Script::Misc::PlayCutsceneOnTrigger;

class CutsceneStartersTest : public ::testing::Test {
protected:
    // Builds a helper whose finish listener counts its calls and notes whether input was on at
    // that moment. That note is how the tests tell a finish before the restore from one after it.
    PlayCutsceneHelper* Helper(engine::Cutscene* cutscene, bool once) {
        auto* helper = engine::GameObject::Create("Helper")->AddComponent<PlayCutsceneHelper>();
        helper->_cutsceneToPlay = cutscene;
        helper->_once = once;
        helper->_onFinish.AddListener([this] {
            ++finished;
            order.push_back(std::string("finish, input ") + (level.input->CanUseInput() ? "on" : "off"));
        });
        return helper;
    }

    engine::CaptureLogSink log;
    testsupport::CutsceneLevel level;
    int finished = 0;
    std::vector<std::string> order;
};

TEST_F(CutsceneStartersTest, AOnceHelperPlaysOnceAndRaisesItsFinishBeforeTheRestore) {
    auto* cutscene = level.MakeCutscene("Intro", 0.5f);
    auto* helper = Helper(cutscene, true);
    helper->PlayCutscene();
    EXPECT_TRUE(helper->_hasplayed);
    EXPECT_FALSE(level.input->CanUseInput());
    level.rt.StepSeconds(1.0);
    // The handlers at the stop run in turn: the finish listener still sees input off, and the
    // restore then switches it on, as the next check shows.
    EXPECT_EQ(order, (std::vector<std::string>{"finish, input off"})) << "_onFinish runs before the restore";
    EXPECT_TRUE(level.input->CanUseInput());
    // The cutscene has stopped and could run again, so it is the played flag that blocks this
    // call. No handler is added for the blocked call either.
    helper->PlayCutscene();
    EXPECT_FALSE(cutscene->isPlaying());
    EXPECT_EQ(cutscene->stopHandlerCount(), 0u);
}

TEST_F(CutsceneStartersTest, ARepeatingHelperFinishesOncePerCallOfTheRun) {
    auto* cutscene = level.MakeCutscene("Intro", 0.5f);
    auto* helper = Helper(cutscene, false);
    helper->PlayCutscene();
    level.rt.StepSeconds(1.0);
    EXPECT_EQ(finished, 1);
    helper->PlayCutscene();  // after the stop: a new run, one finish
    level.rt.StepSeconds(1.0);
    EXPECT_EQ(finished, 2);
    helper->PlayCutscene();
    // Only 0.2 s of the 0.5 s cutscene have passed, so the next call meets a running cutscene.
    level.rt.StepSeconds(0.2);
    helper->PlayCutscene();  // while it runs: one more finish handler for this run
    EXPECT_TRUE(log.Contains("is already playing"));
    level.rt.StepSeconds(1.0);
    // The first two runs gave one finish each. The third had two calls, so its single stop raises
    // two: 1 + 1 + 2 = 4.
    EXPECT_EQ(finished, 4);
}

// At the stop of the first cutscene, _onFinish starts the second one, which switches input and
// HUDs off. Then the first one's restore runs and switches them on again, so the second cutscene
// plays with input on and both HUDs visible.
TEST_F(CutsceneStartersTest, AFinishThatStartsAnotherFramedCutsceneIsFollowedByTheFirstRestore) {
    auto* first = level.MakeCutscene("First", 0.5f);
    auto* second = level.MakeCutscene("Second", 3.0f);
    auto* helper = Helper(first, true);
    helper->_onFinish.AddListener([&] { level.cutscenes->PlayCutscene(second, true); });
    helper->PlayCutscene();
    level.rt.StepSeconds(1.0);
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(level.input->CanUseInput()) << "the first cutscene's restore came after _onFinish";
    EXPECT_TRUE(level.hudGroup->blocksRaycasts);
    // Gives the fades time to end. The second cutscene is then about 1.1 s into its 3 s, so the
    // visible HUDs are not the result of its own stop.
    level.rt.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(level.hudGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(level.questGroup->alpha, 1.0f);
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(CutsceneStartersTest, AHelperWithoutACutsceneStaysUnplayed) {
    auto* helper = Helper(nullptr, true);
    helper->PlayCutscene();
    EXPECT_FALSE(helper->_hasplayed);
    EXPECT_TRUE(level.input->CanUseInput());
    // The helper gives up by itself before it reaches LevelCutScene, which would have logged this
    // message.
    EXPECT_FALSE(log.Contains("Cutscene is null"));
}

TEST_F(CutsceneStartersTest, TheTriggerStartsOnceForThePlayerOnlyWithItsRendererOff) {
    auto* cutscene = level.MakeCutscene("Road", 5.0f);
    auto* volume = engine::GameObject::Create("Volume");
    volume->transform()->SetPosition(engine::Vector3(0, 1, 0));
    volume->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* renderer = volume->AddComponent<engine::MeshRenderer>();
    auto* trigger = volume->AddComponent<PlayCutsceneOnTrigger>();
    trigger->_cutsceneToPlay = cutscene;
    // Starts as true, so the later check for false fails if the listener never runs.
    bool playingAtStart = true;
    int starts = 0;
    trigger->_OnCutsceneStart.AddListener([&] {
        ++starts;
        playingAtStart = cutscene->isPlaying();
    });
    // One frame lets the trigger component start up, which is when it turns the renderer off.
    level.rt.Step();
    EXPECT_FALSE(renderer->enabled()) << "the volume is invisible in play";

    // Puts the walker inside the volume and then back outside, with 0.1 s at each place so that
    // physics steps see both. Ending outside matters: the next call then counts as a new entry.
    auto walkIn = [&](engine::GameObject* walker) {
        walker->transform()->SetPosition(engine::Vector3(0, 1, 0));
        level.rt.StepSeconds(0.1);
        walker->transform()->SetPosition(engine::Vector3(6, 1, 0));
        level.rt.StepSeconds(0.1);
    };
    auto makeWalker = [](const std::string& name, const std::string& tag) {
        auto* walker = engine::GameObject::Create(name);
        walker->SetTag(tag);
        walker->transform()->SetPosition(engine::Vector3(6, 1, 0));
        walker->AddComponent<engine::BoxCollider>();
        // Kinematic, so the walker stays where the test puts it and gravity does not pull it out
        // of the volume's height.
        walker->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return walker;
    };
    // This walker has the same collider and body as the player, so its tag is what keeps the
    // trigger from starting.
    walkIn(makeWalker("Dog", "Untagged"));
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(cutscene->isPlaying());
    EXPECT_FALSE(trigger->_hasplayed);

    auto* player = makeWalker("Player", "Player");
    walkIn(player);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(playingAtStart) << "_OnCutsceneStart is raised before the cutscene starts";
    EXPECT_TRUE(cutscene->isPlaying());
    EXPECT_FALSE(level.input->CanUseInput());
    // Stopped by hand so that a second start would show. Otherwise the cutscene would still be
    // running and the last check could not tell the two cases apart.
    cutscene->Stop();
    walkIn(player);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(cutscene->isPlaying());
}

// The finale clears the flag first and then finds no cutscene to play. With no stop to wait for,
// the step that empties the progress never comes, and the level name and saved value stay.
TEST_F(CutsceneStartersTest, TheFinaleWithoutAClosingCutsceneStopsAfterClearingTheFlag) {
    auto* game = Script::Game::GameManager::Instance();
    game->SetHasFinish(true);
    game->SetLevelName("Pasar");
    engine::SaveStore::SaveString("LevelIndex", "Pasar");
    engine::GameObject::Create("Finale")->AddComponent<HasFinish>();
    level.rt.StepFrames(3);
    // One message in three frames: the finale makes its attempt once and does not repeat it each
    // frame.
    EXPECT_EQ(log.Count("Cutscene is null"), 1);
    EXPECT_FALSE(game->HasFinish());
    EXPECT_TRUE(level.input->CanUseInput());
    EXPECT_EQ(game->LevelName(), "Pasar");
    // The fallback differs from the expected text, so a deleted key would fail here too.
    EXPECT_EQ(engine::SaveStore::LoadString("LevelIndex", "none"), "Pasar");
}

TEST_F(CutsceneStartersTest, TheFinaleEmptiesTheProgressOnceTheClosingCutsceneHasStopped) {
    auto* game = Script::Game::GameManager::Instance();
    game->SetHasFinish(true);
    game->SetLevelName("Pasar");
    auto* cutscene = level.MakeCutscene("Closing", 1.0f);
    auto* finale = engine::GameObject::Create("Finale")->AddComponent<HasFinish>();
    finale->_cutscene = cutscene;
    level.rt.StepFrames(2);
    EXPECT_FALSE(game->HasFinish());
    EXPECT_TRUE(cutscene->isPlaying());
    EXPECT_FALSE(level.input->CanUseInput());
    // The order is the reverse of the helper's: the restore is registered first, so input is on
    // again before the progress is emptied.
    EXPECT_EQ(cutscene->stopHandlerCount(), 2u) << "the restore, then the finish step";
    level.rt.StepSeconds(1.5);
    EXPECT_TRUE(level.input->CanUseInput());
    EXPECT_EQ(game->LevelName(), "");
    EXPECT_EQ(engine::SaveStore::LoadString("LevelIndex", "none"), "");
}

// The flag is left unset here. The assigned cutscene must then stay idle, without even a stop
// handler waiting on it.
TEST_F(CutsceneStartersTest, TheFinaleWithoutTheFinishFlagDoesNothing) {
    auto* cutscene = level.MakeCutscene("Closing", 1.0f);
    auto* finale = engine::GameObject::Create("Finale")->AddComponent<HasFinish>();
    finale->_cutscene = cutscene;
    level.rt.StepFrames(3);
    EXPECT_FALSE(cutscene->isPlaying());
    EXPECT_TRUE(level.input->CanUseInput());
    EXPECT_EQ(cutscene->stopHandlerCount(), 0u);
}

}  // namespace
