/*
 * Drives an Animator's bools and triggers through hashed names and checks the values, the trigger
 * counts and the warnings. Each test gets a fresh object from the fixture, with its parameter
 * lists filled in before the first call. A parameter must be declared in the list of its own kind
 * to be set.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"

namespace engine {
namespace {

// Hashed at compile time, so the fixture's strings must match these exactly, including case.
constexpr int kTalking = Animator::StringToHash("Talking");
constexpr int kIsWalk = Animator::StringToHash("IsWalk");
constexpr int kHit = Animator::StringToHash("Hit");

class AnimatorTest : public ::testing::Test {
protected:
    // Creating the object needs a live Runtime; the members below are already built when SetUp
    // runs.
    void SetUp() override {
        animator = GameObject::Create("Npc")->AddComponent<Animator>();
        animator->bools = {"Talking", "IsWalk"};
        animator->triggers = {"Hit"};
    }
    Runtime runtime;
    CaptureLogSink log;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, HashesAreStableAndDistinct) {
    static_assert(Animator::StringToHash("Talking") == kTalking);
    EXPECT_NE(kTalking, kIsWalk);
    EXPECT_NE(kTalking, kHit);
    EXPECT_NE(Animator::StringToHash("talking"), kTalking);
}

TEST_F(AnimatorTest, BoolsAndTriggersByHash) {
    EXPECT_FALSE(animator->GetBool(kTalking));
    animator->SetBool(kTalking, true);
    EXPECT_TRUE(animator->GetBool(kTalking));
    EXPECT_FALSE(animator->GetBool(kIsWalk));
    animator->SetTrigger(kHit);
    animator->SetTrigger(kHit);
    EXPECT_TRUE(animator->GetTrigger(kHit));
    // Two sets before a reset count as 2, yet the one ResetTrigger below clears the trigger.
    EXPECT_EQ(animator->TriggerCount(kHit), 2);
    animator->ResetTrigger(kHit);
    EXPECT_FALSE(animator->GetTrigger(kHit));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    animator->SetBool(kHit, true);  // a trigger, not a bool
    animator->SetBool(kHit, true);
    EXPECT_FALSE(animator->GetTrigger(kHit));
    animator->SetTrigger(Animator::StringToHash("Jump"));
    // Three bad calls give two lines: the repeated SetBool on the trigger is reported once, the
    // unknown "Jump" once.
    EXPECT_EQ(log.Count("does not exist"), 2);
}

TEST_F(AnimatorTest, ValuesSurviveAChangeOfTheParameterList) {
    animator->SetBool(kTalking, true);
    // The list grows after a value was set. Talking must stay true and the new parameter must
    // start false.
    animator->bools.push_back("Sit");
    EXPECT_TRUE(animator->GetBool(kTalking));
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Sit")));
    EXPECT_EQ(animator->ParameterKind("Sit"), Animator::Kind::Bool);
    EXPECT_EQ(animator->ParameterKind("Hit"), Animator::Kind::Trigger);
    EXPECT_EQ(animator->ParameterKind("Run"), Animator::Kind::None);
}

}  // namespace
}  // namespace engine
