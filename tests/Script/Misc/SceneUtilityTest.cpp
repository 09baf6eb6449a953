/*
 * Tests three small scene components: a timed panel, a randomizer for placed objects, and a player
 * for a single animation clip. Time is advanced in steps chosen to land just before and just after
 * each expected change. The randomizer is checked against a second generator with the same seed,
 * and the animation through the angle of a child object that the clips turn. The clips are written
 * to temporary content that the loader reads by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "Script/Misc/EnableWaitDisable.h"
#include "Script/Misc/PlacementHelper.h"
#include "Script/Misc/PlayAnimationWithAnimator.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableGraphs.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/RandomNumbers.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestRuntime.h"

namespace {

using Script::Misc::EnableWaitDisable;
using Script::Misc::PlacementHelper;
using Script::Misc::PlayAnimationWithAnimator;

// The wait is counted from the moment the panel shows, not from the start: 2 s of delay plus 3 s
// of wait hide it at 5 s. The steps stop at 1.95, 2.05, 4.95 and 5.05 s, leaving 0.05 s on either
// side for frame rounding.
TEST(EnableWaitDisableTest, ThePanelShowsTwoSecondsAfterTheStartAndHidesFiveAfterIt) {
    testsupport::TestRuntime world;
    auto* panel = engine::GameObject::Create("Panel");
    // Hidden by the test itself, so the first check shows that the timer does not open the panel
    // early.
    panel->SetActive(false);
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<EnableWaitDisable>();
    timer->_delay = 2.0f;
    timer->_Wait = 3.0f;
    timer->_panelToEnalbe = panel;
    world.StepSeconds(1.95);
    EXPECT_FALSE(panel->activeSelf());
    world.StepSeconds(0.1);
    EXPECT_TRUE(panel->activeSelf());
    world.StepSeconds(2.9);
    EXPECT_TRUE(panel->activeSelf());
    world.StepSeconds(0.1);
    EXPECT_FALSE(panel->activeSelf());
    world.StepSeconds(10.0);  // once per life
    EXPECT_FALSE(panel->activeSelf());
    // Without a panel it waits and shows nothing, quietly.
    engine::CaptureLogSink log;
    auto* idle = engine::GameObject::Create("Idle")->AddComponent<EnableWaitDisable>();
    idle->_Wait = 1.0f;
    world.StepSeconds(2.0);
    EXPECT_TRUE(log.entries().empty());
}

TEST(PlacementHelperTest, TheDefaultsDrawAnglesIn0To360OneScaleIn1To2AndPutTheObjectAtHeight0) {
    testsupport::TestRuntime world;
    world.Get<engine::RandomNumbers>().Seed(1108);
    auto* rock = engine::GameObject::Create("Batu");
    auto* helper = rock->AddComponent<PlacementHelper>();
    // This works only while Randomize draws four numbers in this order. One extra or reordered
    // draw would shift the two generators against each other for the remaining rounds.
    engine::RandomNumbers mirror(1108);  // the same draws, in the order x, y, z, then the scale
    // Each starts at the opposite end of the range, so the first draw already replaces it or
    // equals it.
    float lowest = 2.0f, highest = 1.0f;
    for (int i = 0; i < 200; ++i) {
        // Declarators in one declaration are evaluated from left to right, which keeps the draws
        // in order. As arguments of one call their order would not be fixed.
        const float x = mirror.Range(0, 360), y = mirror.Range(0, 360), z = mirror.Range(0, 360);
        const float factor = mirror.Range(1, 2);
        // The starting height changes each round, from 7.5 upwards, while the expected result
        // stays 0. That shows the height is set and not shifted.
        rock->transform()->SetPosition(engine::Vector3(4, 7.5f + i, -2));
        helper->Randomize();
        const engine::Vector3 s = rock->transform()->localScale();
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.y, s.z);
        EXPECT_EQ(s.x, factor);
        EXPECT_TRUE(s.x >= 1.0f && s.x <= 2.0f) << s.x;
        lowest = std::min(lowest, s.x), highest = std::max(highest, s.x);
        for (float a : {x, y, z}) EXPECT_TRUE(a >= 0.0f && a <= 360.0f) << a;
        const engine::Vector3 e = rock->transform()->eulerAngles();
        // The same rotation can be written as different angle triples, so the drawn angles are
        // passed through a quaternion before comparing instead of being compared directly.
        const engine::Vector3 want = engine::Quaternion::Euler(x, y, z).eulerAngles();
        EXPECT_NEAR(e.x, want.x, 0.01f);
        EXPECT_NEAR(e.y, want.y, 0.01f);
        EXPECT_NEAR(e.z, want.z, 0.01f);
        EXPECT_EQ(rock->transform()->position(), engine::Vector3(4, 0, -2));
    }
    // With even draws, 200 rounds would miss the lowest tenth with a chance of about 0.9^200,
    // below one in a billion. The fixed seed makes the outcome repeatable anyway.
    EXPECT_LT(lowest, 1.1f);  // the whole range comes up
    EXPECT_GT(highest, 1.9f);
    // Rotation and scale off: only the height changes, to YOffset (not by it).
    helper->RandomizeRotation = false;
    helper->RandomizeScale = false;
    helper->YOffset = 0.55f;
    rock->transform()->SetPosition(engine::Vector3(1, 9, 2));
    const engine::Vector3 turned = rock->transform()->eulerAngles();
    const engine::Vector3 scale = rock->transform()->localScale();
    helper->Randomize();
    // The height goes from 9 to 0.55; adding the offset would have given 9.55.
    EXPECT_EQ(rock->transform()->position(), engine::Vector3(1, 0.55f, 2));
    EXPECT_EQ(rock->transform()->eulerAngles(), turned);
    EXPECT_EQ(rock->transform()->localScale(), scale);
}

TEST(PlacementHelperTest, WithoutUniformScaleEachAxisDrawsInItsOwnRange) {
    testsupport::TestRuntime world;
    auto* helper = engine::GameObject::Create("Semak")->AddComponent<PlacementHelper>();
    helper->IsScaleUniform = false;
    // The three ranges do not overlap, so an axis that used another axis's range would fail the
    // check.
    helper->RandomScaleMin = engine::Vector3(1, 10, 100);
    helper->RandomScaleMax = engine::Vector3(2, 20, 200);
    helper->Randomize();
    const engine::Vector3 s = helper->transform()->localScale();
    EXPECT_TRUE(s.x >= 1 && s.x <= 2 && s.y >= 10 && s.y <= 20 && s.z >= 100 && s.z <= 200);
}

// A villager with a shoulder that a clip turns.
class PlayAnimationTest : public ::testing::Test {
protected:
    // Both clips turn the shoulder from 0 to 90 degrees in one second, and only "wave" loops. The
    // curves find their target by path, so the child created below must carry the same name.
    PlayAnimationTest() {
        content.Animation("wave", R"({"length": 1, "loop": true, "curves": [{"path": "Bahu", "property": "rotation",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]}]})");
        content.Animation("nod", R"({"length": 1, "curves": [{"path": "Bahu", "property": "rotation",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]}]})");
        world.Get<engine::AssetLoader>().SetContentFolder(content.path());
        villager = engine::GameObject::Create("Warga");
        shoulder = engine::GameObject::Create("Bahu", villager->transform());
    }
    // The fields are filled in after the component is added, which is early enough because it
    // reads them at its start-up in the next frame. A caller therefore has to step the world
    // before checking anything.
    PlayAnimationWithAnimator* Play(const char* clip, bool stopWhenDone = true) {
        auto* p = villager->AddComponent<PlayAnimationWithAnimator>();
        p->clip = clip;
        p->stopWhenDone = stopWhenDone;
        return p;
    }
    float Angle() const { return shoulder->transform()->localEulerAngles().z; }

    engine::CaptureLogSink log;
    // Declared before the world and so destroyed after it; the folder outlasts the loader that
    // points to it.
    testsupport::TestContent content;
    testsupport::TestRuntime world;
    engine::GameObject* villager = nullptr;
    engine::GameObject* shoulder = nullptr;
};

TEST_F(PlayAnimationTest, AnObjectWithoutAnAnimatorGainsOneWithoutAControllerAndTheClipPlaysOnIt) {
    auto* p = Play("wave");
    p->applyFootIK = false;
    world.Step();
    auto* animator = villager->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller, "");
    EXPECT_TRUE(p->graph().IsValid());
    EXPECT_EQ(p->graph().GetName(), "OneShotClipGraph");
    EXPECT_FALSE(p->clipPlayable().GetApplyFootIK());
    world.StepSeconds(0.5);
    // Half of the one-second clip gives 45 degrees. At 60 frames a second a frame turns 1.5
    // degrees, so the tolerance allows two frames, including the one stepped above.
    EXPECT_NEAR(Angle(), 45.0f, 3.0f);
}

TEST_F(PlayAnimationTest, AnAnimatorThereIsKeptAndItsControllerCleared) {
    auto* animator = villager->AddComponent<engine::Animator>();
    animator->controller = "Warga";
    auto* p = Play("wave");
    world.Step();
    EXPECT_EQ(villager->GetComponent<engine::Animator>(), animator);
    EXPECT_EQ(animator->controller, "");
    // Nothing sets applyFootIK in this test, so this also fixes its default as on.
    EXPECT_TRUE(p->clipPlayable().GetApplyFootIK());
}

TEST_F(PlayAnimationTest, ALoopingClipAndOneWithStopWhenDoneOffPlayUntilTheComponentIsDisabled) {
    // Each pair has one reason not to stop: "wave" loops although stopping is allowed, and "nod"
    // ends but is told not to stop. Three seconds is three times the clip length, well past any
    // stop.
    for (auto [clip, stop] : {std::pair{"wave", true}, std::pair{"nod", false}}) {
        auto* p = Play(clip, stop);
        world.StepSeconds(3.0);
        EXPECT_TRUE(p->graph().IsPlaying()) << clip;
        p->SetEnabled(false);
        EXPECT_FALSE(p->graph().IsValid()) << clip;
        p->SetEnabled(true);  // the start-up ran once: nothing plays again
        world.Step();
        EXPECT_EQ(world.Get<engine::PlayableGraphs>().liveCount(), 0) << clip;
        // Removes the component at once, so the next round's one is alone on the villager.
        engine::Object::DestroyImmediate(p);
    }
}

TEST_F(PlayAnimationTest, AClipThatDoesNotLoopStopsTheGraphAfterItsLengthAndKeepsItsLastPose) {
    auto* p = Play("nod");
    // The checks at 0.9 s and 1.1 s enclose the clip's one-second length. The pose must then stay
    // at the last key, 90 degrees, and not fall back to 0.
    world.StepSeconds(0.9);
    EXPECT_TRUE(p->graph().IsPlaying());
    world.StepSeconds(0.2);
    EXPECT_TRUE(p->graph().IsValid());  // stopped, not destroyed
    EXPECT_FALSE(p->graph().IsPlaying());
    EXPECT_NEAR(Angle(), 90.0f, 0.5f);
    // Destroyed first, the stop does nothing; the clip goes back to the loader.
    engine::Object::DestroyImmediate(p);
    EXPECT_EQ(world.Get<engine::AssetLoader>().loadedCount(), 0);
}

// An empty name and an unknown one take different messages, but both end before an Animator is
// added. The log is cleared in between so that each count belongs to its own case.
TEST_F(PlayAnimationTest, WithoutAClipItWarnsAndAddsNoAnimator) {
    Play("");
    world.Step();
    EXPECT_EQ(log.Count("AnimationClip belum di-assign."), 1);
    EXPECT_EQ(villager->GetComponent<engine::Animator>(), nullptr);
    log.Clear();
    Play("no-such-clip");
    world.Step();
    EXPECT_EQ(log.Count("there is no animation clip 'no-such-clip'"), 1);
    EXPECT_EQ(villager->GetComponent<engine::Animator>(), nullptr);
}

}  // namespace
