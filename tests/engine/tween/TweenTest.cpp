/*
 * Checks the easing curves by number, then runs tweens, sequences and authored animations on one
 * object in a real runtime. Tweens made through Tweens start by themselves and advance with the
 * runtime's frames, while a sequence waits for Play. The clock is set to ten frames a second, so a
 * frame is 0.1 s and a tween of 0.5 s takes five steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Ease;
using engine::Easing;

TEST(Easing, CurvesStartAtZeroEndAtOneAndBendAsNamed) {
    struct Case {
        Ease ease;
        float atQuarter;
        float atHalf;
    };
    // The values follow from the formulas. At a quarter, InQuad gives 0.25 * 0.25 = 0.0625,
    // OutQuad 1 - 0.75 * 0.75 = 0.4375 and InOutQuad 2 * 0.0625 = 0.125.
    for (const Case& c : {
             Case{Ease::Linear, 0.25f, 0.5f},
             Case{Ease::InQuad, 0.0625f, 0.25f},
             Case{Ease::OutQuad, 0.4375f, 0.75f},
             Case{Ease::InOutQuad, 0.125f, 0.5f},
             Case{Ease::InCubic, 0.015625f, 0.125f},
             Case{Ease::OutCubic, 0.578125f, 0.875f},
         }) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << static_cast<int>(c.ease);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-6f) << static_cast<int>(c.ease);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f) << static_cast<int>(c.ease);
    }
    // Covers the curves missing from the table too. The index is cast to Ease, so Names has to
    // list them in the order of the enum.
    for (int e = 0; e < static_cast<int>(Easing::Names().size()); ++e) {
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f) << Easing::Names()[static_cast<std::size_t>(e)];
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f) << Easing::Names()[static_cast<std::size_t>(e)];
    }
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots before it settles";
    EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
}

// Provides one object with both a CanvasGroup and a RectTransform. They share that object, so
// destroying it ends the tweens of both.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.clock().SetTargetFrameRate(10);
        auto* go = engine::GameObject::Create("Hud");
        group = go->AddComponent<engine::CanvasGroup>();
        rect = go->AddComponent<engine::RectTransform>();
    }
    engine::Runtime runtime;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(TweenTest, AFadeRunsFromTheCurrentValueOverItsDurationAndCompletesOnce) {
    group->alpha = 1.0f;
    int completed = 0;
    // Linear makes the steps even: alpha falls by 0.2 a frame, to 0.8 after one, 0.2 after four
    // and 0 after five.
    engine::Tweens::Fade(group, 0.0f, 0.5f)->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    runtime.Step();
    EXPECT_NEAR(group->alpha, 0.8f, 1e-5f);
    runtime.StepFrames(3);
    EXPECT_NEAR(group->alpha, 0.2f, 1e-5f);
    EXPECT_EQ(completed, 0);
    runtime.Step();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(completed, 1);
    runtime.StepFrames(5);
    EXPECT_EQ(completed, 1);
    // A finished tween leaves the system instead of idling in it.
    EXPECT_EQ(runtime.Get<engine::TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, ANewTweenDoesNotStopARunningOneAndTheLaterEndsLaterWithItsValue) {
    group->alpha = 1.0f;
    std::vector<const char*> done;
    engine::Tweens::Fade(group, 0.0f, 0.5f)->OnComplete([&] { done.push_back("hide"); });
    runtime.StepFrames(2);
    float midway = group->alpha;
    // The hide ends at frame 5 and the show, begun after frame 2, at frame 7. In between both
    // write alpha in the order they were made, so the show's value stands.
    engine::Tweens::Fade(group, 1.0f, 0.5f)->OnComplete([&] { done.push_back("show"); });
    runtime.StepFrames(3);
    EXPECT_EQ(done, (std::vector<const char*>{"hide"}));
    EXPECT_GT(group->alpha, midway) << "the show writes after the hide";
    runtime.StepFrames(2);
    EXPECT_EQ(done, (std::vector<const char*>{"hide", "show"}));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(TweenTest, ASequenceRunsItsPartsInTurnTakingStartValuesWhenEachBegins) {
    rect->anchoredPosition.y = 200.0f;
    auto sequence = engine::Tweens::NewSequence();
    // The parts take 0.5 + 1.0 + 0.5 = 2 s: frames 1 to 5 move down, 6 to 15 wait, 16 to 20 move
    // back.
    sequence->Append(engine::Tweens::AnchorPosY(rect, -30.0f, 0.5f));
    sequence->AppendInterval(1.0f);
    // Kept in a variable so that its start value can be read later.
    auto back = engine::Tweens::AnchorPosY(rect, 200.0f, 0.5f);
    sequence->Append(back);
    runtime.StepFrames(3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 200.0f) << "a sequence waits for Play";
    int completed = 0;
    sequence->OnComplete([&] { ++completed; });
    sequence->Play();
    runtime.StepFrames(5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -30.0f);
    rect->anchoredPosition.y = 50.0f;  // moved during the interval
    runtime.StepFrames(10);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 50.0f);
    // Frame 16 is the first of the last part. Its start is read now, so it is the 50 set during
    // the interval and not the -30 where the first part ended.
    runtime.Step();
    EXPECT_FLOAT_EQ(back->startValue(), 50.0f);
    runtime.StepFrames(4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 200.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(sequence->duration(), 2.0f);
}

TEST_F(TweenTest, SnappingRoundsAndATweenOfADestroyedTargetJustStops) {
    rect->anchoredPosition.y = 0.0f;
    // The last argument turns on snapping to whole numbers. Ten units in one second gives 3 after
    // three frames.
    engine::Tweens::AnchorPosY(rect, 10.0f, 1.0f, true)->SetEase(Ease::Linear);
    engine::Tweens::Fade(group, 0.0f, 1.0f);
    runtime.StepFrames(3);
    EXPECT_EQ(rect->anchoredPosition.y, std::round(rect->anchoredPosition.y));
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 3.0f);
    engine::Object::Destroy(group->gameObject());
    // Just five of the ten frames have passed, so both tweens are gone because their target is,
    // not because they finished.
    runtime.StepFrames(2);
    EXPECT_EQ(runtime.Get<engine::TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStandsStill) {
    runtime.clock().SetTimeScale(0.0f);
    engine::Tweens::Fade(group, 0.0f, 0.5f);
    // With a time scale of 0 the fade gets no time at all, while this one counts real frame time
    // and finishes in five frames.
    engine::Tweens::AnchorPosY(rect, 100.0f, 0.5f)->SetUpdateUnscaled(true);
    runtime.StepFrames(5);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 100.0f);
}

TEST_F(TweenTest, RotationsTurnToAQuaternionOrFaceAPointAboutOneAxis) {
    auto* t = group->transform();
    auto to = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    engine::Tweens::Rotate(t, to, 0.5f);
    runtime.StepFrames(5);
    // The angle between the rotations is compared, not their components, since q and -q are the
    // same rotation.
    EXPECT_NEAR(engine::Quaternion::Angle(t->rotation(), to), 0.0f, 0.01f);

    t->SetRotation(engine::Quaternion::identity());
    // A point up and to the right: constrained to y, only the yaw changes.
    engine::Tweens::LookAt(t, engine::Vector3(10.0f, 10.0f, 0.0f), 0.5f, engine::AxisConstraint::Y);
    runtime.StepFrames(5);
    engine::Vector3 e = t->eulerAngles();
    EXPECT_NEAR(e.y, 90.0f, 0.01f);
    // A pitch of 360 is the same as 0, and the remainder maps both to 0.
    EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 0.01f);
    // No axis is named here, so the whole direction counts: the point lies straight ahead on z.
    engine::Tweens::LookAt(t, engine::Vector3(0.0f, 0.0f, 10.0f), 0.5f);
    runtime.StepFrames(5);
    EXPECT_NEAR(engine::Vector3::Angle(t->forward(), engine::Vector3::forward()), 0.0f, 0.05f);
}

TEST_F(TweenTest, AnAuthoredTweenPlaysForwardsAndBackwardsAndSurvivesCompletion) {
    auto* anim = group->gameObject()->AddComponent<engine::TweenAnimation>();
    anim->motion = engine::TweenMotion::AnchorPosY;
    anim->endValue = 80.0f;
    anim->duration = 0.5f;
    anim->ease = Ease::Linear;
    // The second round shows that a completed tween can be played again from either end.
    for (int round = 0; round < 2; ++round) {
        anim->PlayForward();
        // One frame more than the five it needs, so the tween has completed before it is turned
        // round.
        runtime.StepFrames(6);
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 80.0f) << "round " << round;
        anim->PlayBackwards();
        runtime.StepFrames(2);
        // Each frame moves 80 / 5 = 16 units, so two frames back give 80 - 32 = 48.
        EXPECT_NEAR(rect->anchoredPosition.y, 48.0f, 1e-4f) << "round " << round;
        runtime.StepFrames(4);
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0.0f) << "round " << round;
    }
    // Unlike the fade, which left on completion, the authored tween stays in the system for
    // replay, and replaying did not add others.
    EXPECT_EQ(runtime.Get<engine::TweenSystem>().activeCount(), 1u);
}

}  // namespace
