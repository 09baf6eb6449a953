/*
 * Checks how an NpcAktor reacts to a running conversation: its "Talking" flag, its turn to the
 * player and back, and its end event. The fixture builds a player, a level manager and the NPC in
 * a real runtime, and the tests drive the dialogue manager with Start, Continue and
 * StopConversation while stepping time for the turns. The rotation held when the component starts
 * is what later turns return to, so SetUp runs one frame before a test may move anything. A last
 * test checks the reflected fields of a subtitle panel.
 */
#include "Script/Dialogues/NpcAktor.h"

#include <gtest/gtest.h>

#include <string>

#include "Script/Dialogues/ActorNameSubtitlePanel.h"
#include "Script/Levels/LevelManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "tests/support/DialogueDatabaseFile.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/dialogue/DialogueManager.h"

namespace {

using Script::Dialogues::NpcAktor;

// The NPC's database name is "Ibu", the name shown to the player "Ibu Sari".
constexpr const char* kDatabase = R"json({
  "actors": [
    { "id": 1, "name": "Player", "displayName": "Kamu", "isPlayer": true },
    { "id": 2, "name": "Ibu", "displayName": "Ibu Sari" }
  ],
  "conversations": [
    { "id": 1, "title": "T/Lines", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "dialogueText": "Nak.", "links": [2] },
      { "id": 2, "actorId": 1, "conversantId": 2, "dialogueText": "Iya, Bu.", "links": [3] },
      { "id": 3, "dialogueText": "Hati-hati.", "links": [] }
    ]},
    { "id": 2, "title": "T/PlayerOnly", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "actorId": 1, "conversantId": 2, "dialogueText": "Aku pergi dulu.", "links": [] }
    ]}
  ]
})json";

class NpcAktorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::UseDialogueDatabase(kDatabase));

        player = engine::GameObject::Create("Player");
        player->transform()->SetPosition(engine::Vector3(0, 1, -3));
        // The level manager knows the player before the NPC's first frame; the reference test
        // expects the NPC to hold that same player afterwards.
        engine::GameObject::Create("Level")->AddComponent<Script::Levels::LevelManager>()->SetPlayer(player);

        npc = engine::GameObject::Create("Ibu");
        npc->transform()->SetPosition(engine::Vector3(0, 1, 0));
        // A start rotation other than the identity, so turning back to it differs from merely
        // resetting the rotation.
        npc->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
        animator = npc->AddComponent<engine::Animator>();
        animator->bools = {"Talking", "IsWalk"};
        animator->triggers = {"Hit"};
        aktor = npc->AddComponent<NpcAktor>();
        aktor->Reset();  // as the editor does: the transform and animator of the NPC's own object
        aktor->actor = "Ibu";
        // Counts the raises, so a test can tell one end event from none or two.
        aktor->_OnConverstaionEnd.AddListener([this] { ++ended; });
        runtime.StepFrames(1);  // started
    }

    static engine::DialogueManager& Dialogue() { return engine::Runtime::Current().Get<engine::DialogueManager>(); }
    bool Talking() const { return animator->GetBool(NpcAktor::TalkingHash); }
    bool Start(const char* title) { return Dialogue().StartConversation(title, npc->transform(), player->transform()); }

    // Declared first, so it is built before the other members and destroyed after them; Dialogue()
    // reaches it through Runtime::Current().
    engine::Runtime runtime;
    engine::CaptureLogSink log;
    engine::GameObject* player = nullptr;
    engine::GameObject* npc = nullptr;
    engine::Animator* animator = nullptr;
    NpcAktor* aktor = nullptr;
    int ended = 0;
};

TEST_F(NpcAktorTest, EditorResetAndStartTakeTheirReferencesOnce) {
    EXPECT_EQ(aktor->_animator.get(), animator);
    EXPECT_EQ(aktor->_actorTransform.get(), npc->transform());
    EXPECT_EQ(aktor->AnimatorController(), animator);
    EXPECT_EQ(aktor->player.get(), player->transform());
    EXPECT_TRUE(engine::Quaternion::Angle(aktor->_StartRotation, engine::Quaternion::Euler(0, 30, 0)) < 0.01f);
    EXPECT_EQ(NpcAktor::TalkingHash, engine::Animator::StringToHash("Talking"));
}

// "Talking" follows the lines whose speaker is the NPC's actor, by database or display name.
TEST_F(NpcAktorTest, TalkingFollowsTheNpcsOwnLinesByEitherName) {
    struct Case {
        const char* actor;
        bool raises;
    };
    // The match is case-sensitive, so "ibu" raises nothing, and an empty name matches no speaker.
    const Case cases[] = {{"Ibu", true}, {"Ibu Sari", true}, {"ibu", false}, {"", false}};
    for (const auto& c : cases) {
        aktor->actor = c.actor;
        // Entries 1 and 3 name no actor of their own and count as lines of the conversation's
        // actor, the NPC; entry 2 names the player.
        ASSERT_TRUE(Start("T/Lines"));
        EXPECT_EQ(Talking(), c.raises) << c.actor << " first line (the NPC's)";
        Dialogue().Continue();  // the player's line: the NPC's flag went down at its own line's end
        EXPECT_FALSE(Talking()) << c.actor;
        Dialogue().Continue();
        EXPECT_EQ(Talking(), c.raises) << c.actor << " third line";
        Dialogue().Continue();  // the end
        EXPECT_FALSE(Dialogue().IsConversationActive());
        EXPECT_FALSE(Talking()) << c.actor;
    }
}

TEST_F(NpcAktorTest, APlayerLineLeavesTalkingAsItWas) {
    // Raised by hand, since no line here belongs to the NPC; a player line that lowered the flag
    // would show.
    animator->SetBool(NpcAktor::TalkingHash, true);
    ASSERT_TRUE(Start("T/PlayerOnly"));
    EXPECT_TRUE(Talking());
    // Calls the handler directly with the player's line, which tests the line end without also
    // ending the conversation.
    aktor->OnConversationLineEnd(*Dialogue().CurrentSubtitle());
    EXPECT_TRUE(Talking());
    Dialogue().Continue();  // ends the conversation: cleared without a test
    EXPECT_FALSE(Talking());
    EXPECT_EQ(ended, 1);
}

TEST_F(NpcAktorTest, TurnsUprightToThePlayerAndBackToItsStartRotation) {
    // From the NPC at (0, 1, 0) the direction is (3, 5, 0); without its height it points along x,
    // a yaw of 90. From the start yaw of 30 that is a turn of 60 degrees.
    player->transform()->SetPosition(engine::Vector3(3, 6, 0));  // to the right and far above
    ASSERT_TRUE(Start("T/PlayerOnly"));
    runtime.StepSeconds(0.25);
    engine::Vector3 halfway = npc->transform()->forward();
    // With the 0.25 s before, 0.6 s have passed, more than the 0.5 s the turn takes.
    runtime.StepSeconds(0.35);
    engine::Vector3 f = npc->transform()->forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-3f);
    EXPECT_NEAR(f.y, 0.0f, 1e-3f);
    EXPECT_NEAR(npc->transform()->up().y, 1.0f, 1e-3f);
    // Quadratic ease-out: three quarters of the angle are done at half the time.
    float total = engine::Quaternion::Angle(aktor->_StartRotation, npc->transform()->rotation());
    // Only the forward vector was kept at half time, so the angle is measured between forwards,
    // which equals the yaw for an upright turn. Eased, 1 - (1 - 0.5)² = 0.75, so about 45 of the
    // 60 degrees are done.
    float done = engine::Vector3::Angle(aktor->_StartRotation * engine::Vector3::forward(), halfway);
    EXPECT_NEAR(done / total, 0.75f, 0.08f);

    Dialogue().Continue();  // the end
    EXPECT_EQ(ended, 1);    // raised at once, not when the turn ends
    runtime.StepSeconds(0.6);
    EXPECT_LT(engine::Quaternion::Angle(npc->transform()->rotation(), aktor->_StartRotation), 0.1f);
}

TEST_F(NpcAktorTest, TurnsBackToTheRotationItStartedWithEvenAfterBeingMoved) {
    // Moved after the first frame, so the remembered rotation is still the yaw of 30 and not this
    // -90.
    npc->transform()->SetRotation(engine::Quaternion::Euler(0, -90, 0));
    npc->transform()->SetPosition(engine::Vector3(5, 1, 5));
    ASSERT_TRUE(Start("T/PlayerOnly"));
    runtime.StepSeconds(0.6);
    Dialogue().Continue();
    runtime.StepSeconds(0.6);
    EXPECT_LT(engine::Quaternion::Angle(npc->transform()->rotation(), engine::Quaternion::Euler(0, 30, 0)), 0.1f);
}

TEST_F(NpcAktorTest, AnEndWithinTheTurnStillEndsAtTheStartRotation) {
    ASSERT_TRUE(Start("T/PlayerOnly"));
    // Shorter than the 0.5 s turn, so the conversation stops while the NPC is still turning to the
    // player; the turn back must win over the unfinished one.
    runtime.StepSeconds(0.2);
    Dialogue().StopConversation();
    EXPECT_EQ(ended, 1);
    runtime.StepSeconds(0.7);
    EXPECT_LT(engine::Quaternion::Angle(npc->transform()->rotation(), aktor->_StartRotation), 0.1f);
}

TEST_F(NpcAktorTest, WithoutAWiredEndEventTheRestStillHappens) {
    // Removes the fixture's own listener, leaving the event with none when the conversation ends;
    // the flag and the turn back must not depend on it.
    aktor->_OnConverstaionEnd.RemoveAllListeners();
    animator->SetBool(NpcAktor::TalkingHash, true);
    ASSERT_TRUE(Start("T/PlayerOnly"));
    Dialogue().StopConversation();
    EXPECT_FALSE(Talking());
    runtime.StepSeconds(0.6);
    EXPECT_LT(engine::Quaternion::Angle(npc->transform()->rotation(), aktor->_StartRotation), 0.1f);
}

TEST(ActorNameSubtitlePanelTest, IsAStandardPanelWithOneMoreSlot) {
    engine::Runtime runtime;
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find("ActorNameSubtitlePanel");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    for (const auto* f : info->AllFields()) names.push_back(f->name);
    // Compares order as well as names: the slot added by this panel comes after the standard ones.
    EXPECT_EQ(names, (std::vector<std::string>{"subtitleText", "portraitName", "panel", "actorNameText"}));
}

}  // namespace
