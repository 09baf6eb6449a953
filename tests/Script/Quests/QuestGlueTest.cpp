/*
 * Tests the small components and quest actions that join game objects to the message bus, the game
 * event bus and the quest system. A message travels through the bus to listeners registered by
 * message name, optionally narrowed by parameter; a named game event goes from a quest action to
 * MessageEventQuest components. The fixture supplies one physics world, a log capture and that
 * world's bus, while the pop-up tests build their own worlds. Results are read from recorded
 * messages, counters, texts and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsScene.h"
#include "Script/Quests/GameEventQuestAction.h"
#include "Script/Quests/MessageEventQuest.h"
#include "Script/Quests/MessageSytemOnTrigger.h"
#include "Script/Quests/QuestMessageSpy.h"
#include "Script/Quests/QuestMsg.h"
#include "Script/Quests/QuestStateChangeEvent.h"
#include "Script/Quests/QuestStateChangeLogger.h"
#include "Script/Quests/ShowArchivementQuestAction.h"
#include "Script/Uis/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/events/GameEventBus.h"
#include "engine/quest/MessageBus.h"
#include "engine/quest/MessageHandler.h"
#include "engine/quest/QuestSystem.h"

namespace {

using namespace Script::Quests;
using engine::MessageValue;
using engine::QuestState;

// Keeps a copy of each delivered message, in order, for inspection afterwards. The bus is given
// its address, so it has to be unregistered before it goes out of scope.
struct Recorder : engine::MessageHandler {
    std::vector<engine::MessageArgs> got;
    void OnMessage(const engine::MessageArgs& a) override { got.push_back(a); }
};

class QuestGlueTest : public ::testing::Test {
protected:
    // Declared before bus, which is bound to a service inside scene.runtime; members are
    // initialised in declaration order.
    engine::testing::PhysicsScene scene;
    engine::CaptureLogSink log;
    engine::MessageBus& bus = scene.runtime.Get<engine::MessageBus>();
};

TEST_F(QuestGlueTest, QuestMsgSendsVerbsAndAdd) {
    Recorder r;
    for (const char* m : {"Open", "Close", "Interact", "Add"}) bus.AddListener(&r, m);
    auto* sender = engine::GameObject::Create("Pintu");
    QuestMsg::Open(sender, "PintuDepan");
    QuestMsg::Close(sender, "PintuDepan");
    QuestMsg::Verb(sender, "Interact", "Ibu");
    QuestMsg::Add(sender, "Koin", 3);
    ASSERT_EQ(r.got.size(), 4u);
    EXPECT_EQ(r.got[0].message, "Open");
    EXPECT_EQ(r.got[0].parameter, "PintuDepan");
    EXPECT_TRUE(r.got[0].values.empty());
    EXPECT_EQ(r.got[0].sender, sender);
    EXPECT_EQ(r.got[1].message, "Close");
    EXPECT_EQ(r.got[2].message, "Interact");
    EXPECT_EQ(r.got[2].parameter, "Ibu");
    EXPECT_EQ(r.got[3].message, "Add");
    EXPECT_EQ(r.got[3].parameter, "Koin");
    // The size check guards the index, and the type check guards std::get, which throws when the
    // variant holds another alternative.
    ASSERT_EQ(r.got[3].values.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<int>(r.got[3].values[0]));
    EXPECT_EQ(std::get<int>(r.got[3].values[0]), 3);
    bus.RemoveListener(&r);
}

TEST_F(QuestGlueTest, TriggerVolumeSendsOnceOrOnEveryEntry) {
    for (bool once : {true, false}) {
        engine::CaptureLogSink lines;
        auto* volume = scene.Box(once ? "Gerbang" : "Sumur", engine::Vector3(0, 1, 0), engine::Vector3(2, 2, 2));
        volume->SetIsTrigger(true);
        auto* sender = volume->gameObject()->AddComponent<MessageSytemOnTrigger>();
        sender->_once = once;
        sender->_massage = "Masuk";
        sender->_parameter = once ? "Gerbang" : "Sumur";
        Recorder r;
        bus.AddListener(&r, "Masuk", sender->_parameter);

        engine::Rigidbody* walker = scene.DynamicBox("Walker", engine::Vector3(6, 1, 0), 0.5f);
        walker->useGravity = false;
        // Each round places the walker inside the volume and then at x = 6, clear of it, with
        // steps after both moves so that physics can notice the entry and the exit. Without the
        // exit the second round would not be a new entry. Two rounds give 1 message with _once set
        // and 2 without.
        for (int entry = 0; entry < 2; ++entry) {
            walker->transform()->SetPosition(engine::Vector3(0, 1, 0));
            scene.StepSeconds(0.1);
            walker->transform()->SetPosition(engine::Vector3(6, 1, 0));
            scene.StepSeconds(0.1);
        }
        std::size_t expected = once ? 1u : 2u;
        EXPECT_EQ(r.got.size(), expected) << "once " << once;
        EXPECT_EQ(lines.Count("Message sent: Masuk with parameter: " + sender->_parameter + " from " +
                              volume->gameObject()->name()),
                  static_cast<int>(expected));
        // Set in both modes, so the flag alone does not hold back the second message; _once
        // decides that.
        EXPECT_TRUE(sender->_isTriggered);
        bus.RemoveListener(&r);
        // Both passes use the same spot, so the old volume and walker have to be gone before the
        // next ones are made.
        engine::Object::DestroyImmediate(walker->gameObject());
        engine::Object::DestroyImmediate(volume->gameObject());
    }
}

// Counts how often a MessageEventQuest fired.
struct Listening {
    MessageEventQuest* component;
    int fired = 0;
};

TEST_F(QuestGlueTest, GameEventActionReachesEveryMessageEventQuestOnceIncludingDisabledOnes) {
    // The object is inactive while the component is added and named, because registration happens
    // on enabling and needs the name by then. With enable false the object stays inactive and the
    // component never registers.
    auto make = [](const char* objectName, const char* eventName, bool enable) {
        auto* go = engine::GameObject::Create(objectName);
        go->SetActive(false);
        auto* c = go->AddComponent<MessageEventQuest>();
        c->_eventName = eventName;
        if (enable) go->SetActive(true);
        return c;
    };
    Listening enabled{make("Enabled", "PintuTerbuka", true)};
    Listening disabledLater{make("DisabledLater", "PintuTerbuka", true)};
    Listening reenabled{make("Reenabled", "PintuTerbuka", true)};
    Listening otherCase{make("OtherCase", "pintuterbuka", true)};
    Listening neverEnabled{make("NeverEnabled", "PintuTerbuka", false)};
    Listening* all[] = {&enabled, &disabledLater, &reenabled, &otherCase, &neverEnabled};
    for (auto* l : all) l->component->OnInvoke.AddListener([l] { ++l->fired; });

    disabledLater.component->SetEnabled(false);
    reenabled.component->SetEnabled(false);
    reenabled.component->SetEnabled(true);

    GameEventQuestAction action;
    action.SetWorld(scene.runtime);
    action._eventName = "PintuTerbuka";
    action.Execute();

    EXPECT_EQ(enabled.fired, 1);
    EXPECT_EQ(disabledLater.fired, 1);  // registered while disabled
    EXPECT_EQ(reenabled.fired, 1);      // one registration, not two
    EXPECT_EQ(otherCase.fired, 0);
    EXPECT_EQ(neverEnabled.fired, 0);

    // Destroyed listeners hear nothing more (and the bus holds no dangling pointer).
    engine::Object::DestroyImmediate(enabled.component->gameObject());
    action.Execute();
    EXPECT_EQ(disabledLater.fired, 2);
}

TEST_F(QuestGlueTest, MessageEventQuestWithoutANameReportsEachEnablingAndStaysInert) {
    auto* go = engine::GameObject::Create("Kosong");
    go->SetActive(false);
    auto* c = go->AddComponent<MessageEventQuest>();
    c->_eventName = "";
    int fired = 0;
    c->OnInvoke.AddListener([&] { ++fired; });
    go->SetActive(true);
    c->SetEnabled(false);
    c->SetEnabled(true);
    // One line comes from SetActive(true) and one from the re-enabling; disabling adds none.
    EXPECT_EQ(log.Count("MessageEventQuest: _eventName tidak boleh kosong"), 2);
    // Raises exactly the name the component holds, so a registration made despite the report would
    // fire here.
    engine::Runtime::Current().Get<engine::GameEventBus>().Raise("");
    EXPECT_EQ(fired, 0);
}

TEST_F(QuestGlueTest, GameEventActionLabelDebugLogAndEmptyName) {
    GameEventQuestAction action;
    action.SetWorld(scene.runtime);
    EXPECT_EQ(action._eventName, "GameEventQuestAction");
    action._eventName = "PintuTerbuka";
    EXPECT_EQ(action.GetEditorName(), "GameEvent: PintuTerbuka");
    action.Execute();
    EXPECT_FALSE(log.Contains("executing event"));
    scene.runtime.Get<engine::QuestSystem>().SetDebug(true);
    action.Execute();
    EXPECT_TRUE(log.Contains("Quest System: GameEventQuestAction executing event: PintuTerbuka"));
    action._eventName = "";
    // Debug is still on, so an empty log shows that the debug line is skipped too.
    log.Clear();
    action.Execute();  // silently nothing
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(QuestGlueTest, QuestStateChangeEventFiresOnlyOnItsExactLayout) {
    auto* c = engine::GameObject::Create("Watcher")->AddComponent<QuestStateChangeEvent>();
    EXPECT_EQ(c->_questState, QuestState::Abandoned);
    // The fields change after the component was added to an active object, and the first case
    // still matches, so they are read when a message arrives.
    c->_questName = "Sarapan";
    c->_questId = "N";
    c->_questState = QuestState::Successful;
    int fired = 0;
    c->_unityEvent.AddListener([&] { ++fired; });

    struct Case {
        const char* what;
        std::string parameter;
        std::vector<MessageValue> values;
        bool fires;
    };
    const std::string N = "N";
    // The expected layout is the quest name as parameter, then a std::string id, then a
    // QuestState; further values are ignored. Types count as much as content: a TextField holding
    // the same "N" fails, and so does an int in the place of the state. The parameter comparison
    // is case sensitive.
    const Case cases[] = {
        {"match", "Sarapan", {MessageValue{N}, MessageValue{QuestState::Successful}}, true},
        {"match with more values", "Sarapan", {MessageValue{N}, MessageValue{QuestState::Successful}, MessageValue{1}}, true},
        {"nothing first", "Sarapan", {MessageValue{}, MessageValue{QuestState::Successful}}, false},
        {"one value", "Sarapan", {MessageValue{N}}, false},
        {"no values", "Sarapan", {}, false},
        {"other state", "Sarapan", {MessageValue{N}, MessageValue{QuestState::Active}}, false},
        {"parameter case", "sarapan", {MessageValue{N}, MessageValue{QuestState::Successful}}, false},
        {"text field id", "Sarapan", {MessageValue{engine::TextField{N}}, MessageValue{QuestState::Successful}}, false},
        {"number as state", "Sarapan", {MessageValue{N}, MessageValue{2}}, false},
    };
    for (const auto& k : cases) {
        fired = 0;
        log.Clear();
        bus.Send(nullptr, "Quest State Changed", k.parameter, k.values);
        EXPECT_EQ(fired, k.fires ? 1 : 0) << k.what;
        // The log line and the event go together: a message that does not match leaves no line
        // either.
        EXPECT_EQ(log.Contains("Quest 'Sarapan' with ID 'N' changed to state 'Successful'."), k.fires) << k.what;
    }
    // Registered exactly while enabled.
    c->SetEnabled(false);
    fired = 0;
    // The same message fired in the first case, so only the disabling keeps it silent.
    bus.Send(nullptr, "Quest State Changed", "Sarapan", {MessageValue{N}, MessageValue{QuestState::Successful}});
    EXPECT_EQ(fired, 0);
}

TEST_F(QuestGlueTest, QuestSystemAnnouncementsNeverMatchQuestStateChangeEvent) {
    auto& quests = scene.runtime.Get<engine::QuestSystem>();
    quests.LoadText(R"({"quests": [{"id": "Q", "state": "Active", "nodes": [{"id": "N", "state": "Active"}]}]})", "t.json");
    auto* node = engine::GameObject::Create("Node")->AddComponent<QuestStateChangeEvent>();
    node->_questName = "Q";
    node->_questId = "N";
    node->_questState = QuestState::Successful;
    int fired = 0;
    node->_unityEvent.AddListener([&] { ++fired; });
    // The node change announces id N but with a QuestNodeState, and the quest change announces
    // Successful but without an id. Each misses one half of the layout the component wants, so
    // neither fires although name, id and state were chosen to fit.
    quests.SetNodeState("Q", "N", engine::QuestNodeState::True);
    quests.SetQuestState("Q", QuestState::Successful);
    EXPECT_EQ(fired, 0);
}

TEST_F(QuestGlueTest, LoggerPrintsIdAndStateWithEmptyTextForNothing) {
    engine::GameObject::Create("Logger")->AddComponent<QuestStateChangeLogger>();
    auto& quests = scene.runtime.Get<engine::QuestSystem>();
    quests.LoadText(R"({"quests": [{"id": "Q", "state": "Active", "nodes": [{"id": "N", "state": "Active"}]}]})", "t.json");
    quests.SetQuestState("Q", QuestState::Failed);
    // A change of the whole quest has no id, which prints as nothing between the two spaces; the
    // node change below prints N and True.
    EXPECT_TRUE(log.Contains("Quest State Changed for quest: Q with id:  and state: Failed"));
    quests.SetNodeState("Q", "N", engine::QuestNodeState::True);
    EXPECT_TRUE(log.Contains("Quest State Changed for quest: Q with id: N and state: True"));
    bus.Send(nullptr, "Quest State Changed", "X");  // no values at all
    EXPECT_TRUE(log.Contains("Quest State Changed for quest: X with id:  and state: "));
}

TEST_F(QuestGlueTest, SpySwitchesDeliveryLoggingOfItsObject) {
    auto* go = engine::GameObject::Create("Watched");
    // The logger makes this object a receiver of the message, which gives the spy a delivery to
    // report.
    go->AddComponent<QuestStateChangeLogger>();
    auto* spy = go->AddComponent<QuestMessageSpy>();
    bus.Send(nullptr, "Quest State Changed", "Q");
    EXPECT_EQ(log.Count("Message System: 'Quest State Changed','Q'"), 1);
    spy->SetEnabled(false);
    // The message goes out a second time with the spy off; a count of 2 would mean that its
    // logging survived the disabling.
    bus.Send(nullptr, "Quest State Changed", "Q");
    EXPECT_EQ(log.Count("Message System: 'Quest State Changed','Q'"), 1);
}

}  // namespace

namespace {

TEST(ShowArchivementQuestActionTest, ShowsThePopUpWithItsTexts) {
    engine::Runtime runtime;
    auto* hud = engine::GameObject::Create("Hud")->AddComponent<Script::Uis::UiManager>();
    auto* title = engine::GameObject::Create("Title")->AddComponent<engine::Text>();
    auto* description = engine::GameObject::Create("Description")->AddComponent<engine::Text>();
    hud->_tittleArchivement = title;
    hud->_DescitinArchiement = description;

    Script::Quests::ShowArchivementQuestAction action;
    action.SetWorld(runtime);  // as the quest system does before each execution
    EXPECT_EQ(action.Tittle, "Archivement");
    EXPECT_EQ(action.Description, "Kamu menembak npc");
    action.Execute();
    EXPECT_EQ(title->text(), "Archivement");
    EXPECT_EQ(description->text(), "Kamu menembak npc");

    // From a quest definition, with its fields.
    auto& quests = runtime.Get<engine::QuestSystem>();
    // The JSON names the action by type and overrides both default texts through fields; the
    // change to Successful runs the actions listed under that state.
    quests.LoadText(R"({"quests": [{"id": "Q", "state": "Active", "actions": {"Successful": [
        {"type": "ShowArchivementQuestAction", "fields": {"Tittle": "Anak baik", "Description": "Sarapan"}}]}}]})",
                    "t.json");
    quests.SetQuestState("Q", engine::QuestState::Successful);
    EXPECT_EQ(title->text(), "Anak baik");
    EXPECT_EQ(description->text(), "Sarapan");
}

// The level's HUD manager is reached as its singleton is: in the action's own world, made there
// when the level has none.
TEST(ShowArchivementQuestActionTest, ReachesTheHudManagerOfItsOwnWorldAndMakesOneWhenThereIsNone) {
    engine::Runtime a;
    auto* title = a.CreateObject("Title", nullptr)->AddComponent<engine::Text>();
    auto* hud = a.CreateObject("Hud", nullptr)->AddComponent<Script::Uis::UiManager>();
    hud->_tittleArchivement = title;
    // Made after a, so an action that took the latest runtime instead of its own would look for
    // the manager in b.
    engine::Runtime b;  // the newest world, without a HUD manager

    Script::Quests::ShowArchivementQuestAction inA;
    inA.SetWorld(a);
    inA.Execute();
    EXPECT_EQ(title->text(), "Archivement");
    EXPECT_EQ(engine::GameObject::Find(b, "UiManager"), nullptr);

    Script::Quests::ShowArchivementQuestAction inB;
    inB.SetWorld(b);
    inB.Execute();  // no pop-up to show: an empty HUD manager is made, nothing else happens
    engine::GameObject* made = engine::GameObject::Find(b, "UiManager");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<Script::Uis::UiManager>(), nullptr);
    EXPECT_EQ(title->text(), "Archivement");
    // In a the manager sits on an object called "Hud", so finding "UiManager" there would mean
    // that a second one had been made.
    EXPECT_EQ(engine::GameObject::Find(a, "UiManager"), nullptr);
}

}  // namespace
