/*
 * Tests a door provider in two ways: directly, by building its options and executing them, and
 * through the scene's panel, where a frame refreshes what is shown and a click on the quick button
 * runs it. Messages and feedbacks write into one shared list, so comparing that list checks their
 * order as well as their content. The feedback lines also tell the state of the hinge tween at
 * that moment, which shows whether the tween was started before or after them.
 */
#include "Script/Interactions/InteractProvider/DoorProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Script/Interactions/InteractionScene.h"
#include "tests/Script/Interactions/Recorders.h"
#include "Script/Interactions/InteractionId.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/tween/TweenAnimation.h"

namespace {

using namespace Script::Interactions;
using Script::Interactions::InteractProvider::DoorProvider;
using Script::Interactions::testing::InteractionScene;
using Script::Interactions::testing::MessageRecorder;
using Script::Interactions::testing::RecordingFeedback;
using Labels = std::vector<std::string>;

// A door 2 m ahead with a hinge tween and both feedbacks, each noting where the tween stands.
class DoorProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scene.Interactable("Pintu", 2.0f);
        door = root->gameObject()->AddComponent<DoorProvider>();
        // Registers the door with its root, which is how the panel comes to show it; the tests
        // that call Options do not depend on this.
        root->AddProvider(door);
        auto* hinge = scene.Object("Engsel", engine::Vector3(0.5f, 1.6f, 2.0f));
        tween = hinge->AddComponent<engine::TweenAnimation>();
        tween->motion = engine::TweenMotion::Rotate;
        tween->endRotation = engine::Vector3(0, 90, 0);
        tween->duration = 0.5f;
        door->_animationDoor = tween;
        door->_onOpenFeedback = Feedback("OpenFeedback", "open feedback");
        door->_onCloseFeedback = Feedback("CloseFeedback", "close feedback");
    }
    engine::FeedbackPlayer* Feedback(const std::string& name, const std::string& line) {
        auto* go = scene.Object(name, engine::Vector3::zero());
        auto* effect = go->AddComponent<RecordingFeedback>();
        effect->lines = &lines;
        effect->line = line;
        // Evaluated when the feedback plays, not here, so the text reports the tween as it stands
        // at that step: not made, running backwards or running forwards.
        effect->note = [this] {
            auto t = tween->tween();
            return std::string(!t ? " (tween not made)" : t->isBackwards() ? " (tween backwards)" : " (tween forwards)");
        };
        return go->AddComponent<engine::FeedbackPlayer>();
    }
    // Asks the door directly with a distance of the test's choice, so neither a frame nor the
    // player's real position matters.
    std::vector<InteractionOption> Options(float distance) {
        InteractionContext ctx;
        ctx.Distance = distance;
        std::vector<InteractionOption> options;
        door->GetOptions(ctx, options);
        return options;
    }
    bool Tap() { return scene.panel->_quickButton->_button->Click(); }

    InteractionScene scene;
    InteractableRoot* root = nullptr;
    DoorProvider* door = nullptr;
    engine::TweenAnimation* tween = nullptr;
    std::vector<std::string> lines;
    // Must stay below scene and lines: its initializer uses both, and members are built in the
    // order they are declared. It is also destroyed before them.
    MessageRecorder messages{scene.runtime, lines, {"Open", "Close", "Interact"}};
};

TEST_F(DoorProviderTest, TheDefaultsAndTheOptionAsTheTableSaysIt) {
    // The defaults are read from a provider on no object, because SetUp has already changed fields
    // of the fixture's door.
    DoorProvider fresh;
    EXPECT_EQ(fresh._labelOpen, "Buka pintu");
    EXPECT_EQ(fresh._labelClose, "Tutup pintu");
    EXPECT_EQ(fresh._maxUseDistance, 3.0f);
    EXPECT_FALSE(fresh._isOpen);
    EXPECT_TRUE(fresh.CanInteract());
    EXPECT_FALSE(fresh.IsLock());

    auto options = Options(1.0f);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].Label, "Buka pintu");
    EXPECT_TRUE(options[0].Icon.empty());
    EXPECT_EQ(options[0].Priority, 100);
    EXPECT_EQ(options[0].InputType, InteractInputType::Tap);
    EXPECT_EQ(options[0].HoldDuration, 0.0f);
    ASSERT_TRUE(options[0].IsAvailable);
    EXPECT_TRUE(options[0].IsAvailable());
}

// The limit is inclusive: 3.0 is in range and 3.01 is not. Out of range the door still returns its
// option, and only IsAvailable turns false.
TEST_F(DoorProviderTest, InRangeUpToExactlyTheUseDistance) {
    struct Case {
        float distance;
        bool available;
    } cases[] = {{0.0f, true}, {2.99f, true}, {3.0f, true}, {3.01f, false}, {10.0f, false}};
    for (const Case& c : cases) {
        auto options = Options(c.distance);
        ASSERT_EQ(options.size(), 1u) << c.distance;
        EXPECT_EQ(options[0].IsAvailable(), c.available) << c.distance;
    }
}

TEST_F(DoorProviderTest, AvailabilityAndDirectionAreFixedWhenTheOptionIsBuilt) {
    auto options = Options(1.0f);
    door->SetIsLock(true);
    EXPECT_TRUE(options[0].IsAvailable()) << "the lock came after the option was built";
    // Execute asks neither the lock nor IsAvailable, so the door opens although it is locked by
    // now. On the second run the tween already exists, which is why the feedback line changes from
    // "not made" to "forwards".
    options[0].Execute();
    EXPECT_TRUE(door->isOpen());
    options[0].Execute();  // the same option opens again: its direction was fixed as "open"
    EXPECT_TRUE(door->isOpen());
    EXPECT_EQ(lines, (Labels{"Open 1", "open feedback (tween not made)", "Open 1", "open feedback (tween forwards)"}));
}

TEST_F(DoorProviderTest, ALockedDoorOffersNothingUntilUnlockedOnTheNextFrame) {
    door->SetIsLock(true);
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"-", "-", "-"}));
    // Writing the field changes the state without a toggle, so no message is sent and no tween
    // starts. After the unlock the closing label shows that the state was kept.
    door->_isOpen = true;
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"-", "-", "-"})) << "locked whatever its state";
    door->SetIsLock(false);
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"Tutup pintu", "-", "-"}));
}

// Unlike a door out of range, which returns an unavailable option, a door out of play returns an
// empty list.
TEST_F(DoorProviderTest, OutOfPlayItOffersNothingWhateverItsDistanceOrLock) {
    door->SetCanInteract(false);
    for (bool lock : {false, true}) {
        door->SetIsLock(lock);
        EXPECT_TRUE(Options(0.0f).empty());
        EXPECT_TRUE(Options(5.0f).empty());
    }
}

// Without the component the message carries "1"; with an empty id it falls back to the object's
// name, "Pintu"; otherwise it carries the id itself.
TEST_F(DoorProviderTest, TheIdentifierIsOneWithoutAnInteractionIdAndOtherwiseItsId) {
    struct Case {
        bool hasId;
        const char* id;
        const char* sent;
    } cases[] = {{false, "", "Open 1"}, {true, "", "Open Pintu"}, {true, "PintuDepan", "Open PintuDepan"}};
    for (const Case& c : cases) {
        lines.clear();
        // The previous round left the door open; without this reset the next option would close it
        // and send "Close".
        door->_isOpen = false;
        // Removed at once, so a later round does not find the id of an earlier one.
        if (auto* old = door->GetComponent<InteractionId>()) engine::Object::DestroyImmediate(old);
        if (c.hasId) door->gameObject()->AddComponent<InteractionId>()->id = c.id;
        // Without the feedback the list holds the message alone, which is all this test compares.
        door->_onOpenFeedback = nullptr;
        Options(1.0f)[0].Execute();
        EXPECT_EQ(lines, (Labels{c.sent})) << c.id;
    }
}

TEST_F(DoorProviderTest, OpeningThenClosingPlaysTheTweenBothWaysWithTheFeedbacksAroundIt) {
    door->gameObject()->AddComponent<InteractionId>()->id = "Kamar";
    scene.Frame();
    ASSERT_EQ(scene.Shown(), (Labels{"Buka pintu", "-", "-"}));
    ASSERT_TRUE(Tap());
    // Opening: the message, the feedback, then the tween (not made yet when the feedback plays).
    EXPECT_EQ(lines, (Labels{"Open Kamar", "open feedback (tween not made)"}));
    ASSERT_TRUE(tween->tween());
    EXPECT_FALSE(tween->tween()->isBackwards());
    // The label follows the new state only once a frame has collected the options again.
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"Tutup pintu", "-", "-"}));
    // The tween lasts 0.5 s, so after a full second it has come to rest; the comparison then
    // allows half a degree.
    scene.StepSeconds(1.0);
    EXPECT_TRUE(engine::Quaternion::Angle(tween->transform()->rotation(), engine::Quaternion::Euler(0, 90, 0)) < 0.5f);

    lines.clear();
    ASSERT_TRUE(Tap());
    // Closing: the message, the tween backwards, then the feedback.
    EXPECT_EQ(lines, (Labels{"Close Kamar", "close feedback (tween backwards)"}));
    EXPECT_FALSE(door->isOpen());
    scene.StepSeconds(1.0);
    EXPECT_TRUE(engine::Quaternion::Angle(tween->transform()->rotation(), engine::Quaternion::identity()) < 0.5f);
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"Buka pintu", "-", "-"}));
}

// An open state set beforehand only selects the label. The hinge is not turned to match, and no
// message or feedback is produced.
TEST_F(DoorProviderTest, ADoorAuthoredOpenFirstOffersClosingAndLeavesItsTweenAlone) {
    door->_isOpen = true;
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"Tutup pintu", "-", "-"}));
    EXPECT_FALSE(tween->tween()) << "not played before the first toggle";
    EXPECT_TRUE(lines.empty());
}

TEST_F(DoorProviderTest, AShownOptionOfADoorDestroyedSinceRunsNothing) {
    scene.Frame();
    ASSERT_EQ(scene.Shown(), (Labels{"Buka pintu", "-", "-"}));
    // No frame follows, so the button still holds the option of the destroyed door. CanRun has to
    // notice this, and a tap must do nothing.
    engine::Object::DestroyImmediate(door);
    ASSERT_TRUE(scene.panel->_quickButton->boundOption());
    EXPECT_FALSE(scene.panel->_quickButton->boundOption()->CanRun());
    Tap();
    EXPECT_TRUE(lines.empty());
}

TEST_F(DoorProviderTest, WithoutTweenAndFeedbacksItStillTogglesAndReports) {
    door->_animationDoor = nullptr;
    door->_onOpenFeedback = nullptr;
    door->_onCloseFeedback = nullptr;
    Options(1.0f)[0].Execute();
    EXPECT_TRUE(door->isOpen());
    // The options are built anew, because an option keeps the direction it was built with; reusing
    // the first would open the door again.
    Options(1.0f)[0].Execute();
    EXPECT_FALSE(door->isOpen());
    EXPECT_EQ(lines, (Labels{"Open 1", "Close 1"}));
}

}  // namespace
