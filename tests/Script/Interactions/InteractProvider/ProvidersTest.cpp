/*
 * Tests the provider that reports a use, plays a clip and raises an event, and the one that starts
 * a conversation, raises its event and then reports the use. Both fixtures collect messages and
 * events in one list, so the order of its lines is the order of the steps. TalkTest extends
 * ProvidersTest and relies on its database, content folder and message listener. Where a test taps
 * the button, it runs a frame first, because that is when the panel picks up the options.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/Script/Interactions/InteractionScene.h"
#include "Script/Dialogues/NpcAktor.h"
#include "Script/Interactions/InteractProvider/InteractProvider.h"
#include "Script/Interactions/InteractProvider/PlayDialogueProvider.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "tests/support/DialogueDatabaseFile.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/quest/MessageBus.h"
#include "engine/quest/MessageHandler.h"

namespace {

using namespace Script::Interactions;
using namespace Script::Interactions::InteractProvider;
using Script::Interactions::testing::InteractionScene;
using Labels = std::vector<std::string>;

// The two entries have different texts, so a conversation that starts at entry 2 can be told from
// one that starts at the beginning.
constexpr const char* kDatabase = R"json({
  "actors": [
    { "id": 1, "name": "Player", "isPlayer": true },
    { "id": 2, "name": "Ibu" }
  ],
  "conversations": [
    { "id": 1, "title": "T/Ibu", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "dialogueText": "Nak.", "links": [2] },
      { "id": 2, "dialogueText": "Dari entri dua.", "links": [] }
    ]}
  ]
})json";

// Writes what happened, in order, into a shared list.
struct Journal : engine::MessageHandler {
    // OnMessage uses this without a check, so it must be set before the journal is added to the
    // bus.
    std::vector<std::string>* lines = nullptr;
    // Optional; it is called as the message arrives, so it can record the state at that exact
    // step.
    std::function<std::string()> note;
    void OnMessage(const engine::MessageArgs& a) override {
        lines->push_back("message " + a.message + " " + a.parameter + (note ? note() : std::string()));
    }
};

// One of the game's own short clips (0.05 s); without a sound device it plays silently for its length.
const std::string kClip = "click";  // from the sample content's clip list

class ProvidersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its database.
        ASSERT_TRUE(testsupport::UseDialogueDatabase(kDatabase));
        scene.runtime.Get<engine::AssetLoader>().SetContentFolder(DESA_CONTENT_DIR);
        journal.lines = &lines;
        bus.AddListener(&journal, "Interact");
    }
    // The journal is declared after the scene and so is destroyed first; leaving the bus here
    // keeps it from holding a pointer to a dead listener.
    void TearDown() override { bus.RemoveListener(&journal); }

    // A use provider on an interactable 2 m ahead.
    Script::Interactions::InteractProvider::InteractProvider* Use(const char* id, const char* label = "Pakai") {
        InteractableRoot* root = scene.Interactable("Lampu", 2.0f);
        auto* p = root->gameObject()->AddComponent<Script::Interactions::InteractProvider::InteractProvider>();
        p->interactionId = id;
        p->interactionLabel = label;
        p->Reset();  // as the editor does: lists itself in the root of its own (parentless) object
        p->OnInteract.AddListener([this] { lines.push_back("event"); });
        return p;
    }
    bool ClickQuick() { return scene.panel->_quickButton->_button->Click(); }

    InteractionScene scene;
    engine::CaptureLogSink log;
    // Must be declared after scene, since the reference is taken from the scene's runtime.
    engine::MessageBus& bus = scene.runtime.Get<engine::MessageBus>();
    Journal journal;
    std::vector<std::string> lines;
};

TEST_F(ProvidersTest, TheUseOptionAsTheTableSaysIt) {
    auto* p = Use("Lampu", "Nyalakan");
    std::vector<InteractionOption> options;
    p->GetOptions(InteractionContext{}, options);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].Label, "Nyalakan");
    EXPECT_TRUE(options[0].Icon.empty());
    EXPECT_EQ(options[0].Priority, 1);
    EXPECT_EQ(options[0].InputType, InteractInputType::Tap);
    EXPECT_EQ(options[0].HoldDuration, 0.0f);
    ASSERT_TRUE(options[0].IsAvailable);
    EXPECT_TRUE(options[0].IsAvailable());
}

TEST_F(ProvidersTest, ATapReportsTheUseThenPlaysTheClipThenRaisesTheEvent) {
    auto* p = Use("Lampu");
    p->_audioOnInteract = kClip;
    // Each step notes how many voices play at that moment.
    auto& sounds = scene.runtime.Get<engine::SoundManager>();
    journal.note = [&] { return " (" + std::to_string(sounds.activeCount()) + " playing)"; };
    // Appends to the line that the fixture's own listener has just written, so it depends on
    // listeners running in the order they were added.
    p->OnInteract.AddListener([&] { lines.back() += " (" + std::to_string(sounds.activeCount()) + " playing)"; });
    scene.Frame();
    ASSERT_EQ(scene.Shown(), (Labels{"Pakai", "-", "-"}));
    ASSERT_TRUE(ClickQuick());
    // The count is 0 at the message and 1 at the event, which puts the start of the clip between
    // the two.
    EXPECT_EQ(lines, (Labels{"message Interact Lampu (0 playing)", "event (1 playing)"}));
}

// An empty id skips only the message; the clip and the event do not depend on it.
TEST_F(ProvidersTest, AnEmptyIdSendsNoMessageButStillPlaysAndRaisesTheEvent) {
    auto* p = Use("");
    p->_audioOnInteract = kClip;
    scene.Frame();
    ASSERT_TRUE(ClickQuick());
    EXPECT_EQ(lines, (Labels{"event"}));
    EXPECT_EQ(scene.runtime.Get<engine::SoundManager>().activeCount(), 1);
}

TEST_F(ProvidersTest, WithoutAClipOrWithABadOneNothingPlaysAndTheEventStillComes) {
    for (const char* clip : {"", "no-such-clip"}) {
        lines.clear();
        auto* p = Use("");
        p->_audioOnInteract = clip;
        // Called directly, so no frame or button is involved. The id is empty too, which leaves
        // the event as the only line.
        p->Interact();
        EXPECT_EQ(lines, (Labels{"event"})) << clip;
        EXPECT_EQ(scene.runtime.Get<engine::SoundManager>().activeCount(), 0) << clip;
        // Each round builds its own interactable, so the old one is removed before the next.
        engine::Object::DestroyImmediate(p->gameObject());
    }
}

TEST_F(ProvidersTest, OnceOnlyOffersNothingFromTheNextFrameUntilWrittenBackOn) {
    auto* p = Use("Lampu");
    p->_onlyOnce = true;
    scene.Frame();
    ASSERT_TRUE(ClickQuick());
    // The flag falls during the tap itself, while the panel catches up in the next frame. Setting
    // it again offers the option once more, even though the once-only setting is still on.
    EXPECT_FALSE(p->CanInteract());
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"-", "-", "-"}));
    p->SetCanInteract(true);  // a scene event offers it again
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"Pakai", "-", "-"}));
}

// Both providers sit on one object and are checked through their common base; out of play, each
// adds nothing to the list.
TEST_F(ProvidersTest, NeitherProviderOffersWhileOutOfPlay) {
    auto* use = Use("Lampu");
    auto* talk = use->gameObject()->AddComponent<PlayDialogueProvider>();
    for (InteractionProviderBase* p : std::initializer_list<InteractionProviderBase*>{use, talk}) {
        p->_canInteract = false;
        std::vector<InteractionOption> options;
        p->GetOptions(InteractionContext{}, options);
        EXPECT_TRUE(options.empty());
    }
}

// An NPC 2 m ahead with a talk provider on it.
class TalkTest : public ProvidersTest {
protected:
    void SetUp() override {
        // Comes first, because the base loads the dialogue database and connects the journal that
        // the talk tests read.
        ProvidersTest::SetUp();
        InteractableRoot* root = scene.Interactable("Ibu", 2.0f);
        npc = root->gameObject();
        aktor = npc->AddComponent<Script::Dialogues::NpcAktor>();
        talk = npc->AddComponent<PlayDialogueProvider>();
        talk->interactionId = "Ibu";
        talk->interactionLabel = "Bicara";
        talk->conversation = "T/Ibu";
        talk->Reset();
        // Notes whether a conversation is already running when the event is raised, which proves
        // that the dialogue starts before the event.
        talk->_OnInteract.AddListener([this] {
            lines.push_back(scene.runtime.Get<engine::DialogueManager>().IsConversationActive() ? "OnInteract (talking)"
                                                                                       : "OnInteract");
        });
    }
    engine::GameObject* npc = nullptr;
    Script::Dialogues::NpcAktor* aktor = nullptr;
    PlayDialogueProvider* talk = nullptr;
};

TEST_F(TalkTest, ATapStartsTheConversationThenRaisesItsEventThenReportsTheUse) {
    scene.Frame();
    ASSERT_EQ(scene.Shown(), (Labels{"Bicara", "-", "-"}));
    ASSERT_TRUE(ClickQuick());
    auto& dm = scene.runtime.Get<engine::DialogueManager>();
    EXPECT_TRUE(dm.IsConversationActive());
    // The speaking side is the NPC that holds the provider, and the other side is the player
    // registered with the level.
    EXPECT_EQ(dm.CurrentActor(), npc->transform());
    EXPECT_EQ(dm.CurrentConversant(), scene.player->transform());
    EXPECT_EQ(lines, (Labels{"OnInteract (talking)", "message Interact Ibu"}));
}

TEST_F(TalkTest, TheActorIsTheNpcAktorsObjectOrElseTheProvidersOwn) {
    auto* model = engine::GameObject::Create("Model", npc->transform());
    talk->_npcAktor = model->AddComponent<Script::Dialogues::NpcAktor>();
    talk->PlayDialogue();
    EXPECT_EQ(scene.runtime.Get<engine::DialogueManager>().CurrentActor(), model->transform());
    // Ended first, so the second call starts a conversation of its own and the actor read
    // afterwards is not left over from the first.
    scene.runtime.Get<engine::DialogueManager>().StopConversation();
    // With no NpcAktor assigned the provider falls back to its own object, which here is the NPC
    // itself.
    talk->_npcAktor = nullptr;
    talk->PlayDialogue();
    EXPECT_EQ(scene.runtime.Get<engine::DialogueManager>().CurrentActor(), npc->transform());
}

TEST_F(TalkTest, ItStartsAtTheGivenEntry) {
    talk->entry = 2;
    talk->PlayDialogue();
    // Fatal if there is no subtitle, because the next line dereferences it.
    ASSERT_NE(scene.runtime.Get<engine::DialogueManager>().CurrentSubtitle(), nullptr);
    EXPECT_EQ(scene.runtime.Get<engine::DialogueManager>().CurrentSubtitle()->text, "Dari entri dua.");
}

// A door fixes its availability when the option is built; this option asks the provider each time,
// so the one collected before the tap turns unavailable after it.
TEST_F(TalkTest, AvailabilityIsAskedAtCollectionAndOnceOnlyOffersOnce) {
    talk->_onlyOnce = true;
    std::vector<InteractionOption> options;
    talk->GetOptions(InteractionContext{}, options);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_TRUE(options[0].IsAvailable());
    scene.Frame();
    ASSERT_TRUE(ClickQuick());
    EXPECT_FALSE(options[0].IsAvailable());  // answers the flag at the moment it is asked
    // Ended before the panel is read, so the empty slots come from the once-only flag and not from
    // a running conversation.
    scene.runtime.Get<engine::DialogueManager>().StopConversation();
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"-", "-", "-"}));
}

// The provider gives up before any step has an effect: it logs the missing player, and neither the
// event nor the message follows.
TEST_F(TalkTest, WithoutARegisteredPlayerNothingStarts) {
    scene.level->_player = nullptr;
    talk->PlayDialogue();
    EXPECT_FALSE(scene.runtime.Get<engine::DialogueManager>().IsConversationActive());
    EXPECT_TRUE(log.Contains("Player object is not assigned in LevelManager."));
    EXPECT_TRUE(lines.empty());
}

// The child has no root of its own, so Reset finds the one on its parent. The second call must not
// add a duplicate, hence exactly one entry more than before.
TEST_F(TalkTest, TheEditorResetListsAProviderInItsParentsRoot) {
    auto* child = engine::GameObject::Create("Mulut", npc->transform());
    auto* p = child->AddComponent<PlayDialogueProvider>();
    auto* root = npc->GetComponent<InteractableRoot>();
    std::size_t before = root->_providers.size();
    p->Reset();
    p->Reset();  // listed once
    EXPECT_EQ(root->_providers.size(), before + 1);
    EXPECT_EQ(root->_providers.back().get(), p);
}

}  // namespace
