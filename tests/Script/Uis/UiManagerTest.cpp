/*
 * Plays the achievement pop-up on a small hand-built hud and follows the panel's height frame by
 * frame. A second pop-up is started while the first sequence is still playing, to show that both
 * run on until the tween system is empty.
 */
#include <gtest/gtest.h>

#include "Script/Uis/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace {

using Script::Uis::UiManager;

class UiManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At 20 frames a second a step is 0.05 s, so the ten steps of the test cover half a
        // second.
        runtime.clock().SetTargetFrameRate(20);
        auto* go = engine::GameObject::Create("Hud");
        // Inactive until the panel and both texts are wired, so the manager becomes active with
        // its fields set.
        go->SetActive(false);
        manager = go->AddComponent<UiManager>();
        panel = engine::GameObject::Create("Achievement", go->transform())->AddComponent<engine::RectTransform>();
        panel->anchoredPosition.y = 200.0f;
        manager->_panelArchivement = panel;
        manager->_tittleArchivement = engine::GameObject::Create("Title", go->transform())->AddComponent<engine::Text>();
        manager->_DescitinArchiement = engine::GameObject::Create("Text", go->transform())->AddComponent<engine::Text>();
        go->SetActive(true);
        runtime.Step();
    }
    engine::Runtime runtime;
    UiManager* manager = nullptr;
    engine::RectTransform* panel = nullptr;
};

TEST_F(UiManagerTest, APopUpOvershootsOnTheWayInAndALaterOneTakesTheReferenceWhileTheFirstRunsOn) {
    manager->ShowAchievement("Satu", "Pertama");  // no feedback player wired: only that is skipped
    // Kept aside because the next ShowAchievement replaces the member.
    auto first = manager->ArchivementCorotine;
    ASSERT_TRUE(first);
    float lowest = 200.0f;
    for (int frame = 0; frame < 10; ++frame) {
        runtime.Step();
        // The overshoot is over by the tenth frame, so only the lowest height on the way can show
        // it.
        lowest = std::min(lowest, panel->anchoredPosition.y);
    }
    EXPECT_LT(lowest, -30.0f) << "out-back overshoots past the target";
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, -30.0f);
    manager->ShowAchievement("Dua", "Kedua");
    EXPECT_NE(manager->ArchivementCorotine, first);
    EXPECT_TRUE(first->isPlaying()) << "the earlier sequence keeps running";
    EXPECT_EQ(manager->_tittleArchivement->text(), "Dua");
    // Thirteen seconds, enough for both sequences to finish.
    runtime.StepFrames(20 * 13);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, -30.0f);
    EXPECT_EQ(runtime.Get<engine::TweenSystem>().activeCount(), 0u);
}

}  // namespace
