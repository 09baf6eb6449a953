/*
 * Loads quests from JSON text, drives them with bus messages and checks their states, actions and
 * announcements. A message that meets a node's condition raises its count; a full count turns the
 * node true, runs its actions, activates the nodes named in "next" and may set the result of the
 * quest. Each state change is sent back over the same bus, where StateRecorder collects it, while
 * RecordingAction notes the actions that ran. Later tests feed in malformed definitions and check
 * that an error is logged and the sound quests remain.
 */
#include "engine/quest/QuestSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/quest/MessageBus.h"
#include "engine/quest/QuestActionTypes.h"

namespace engine {
namespace {

// Records its executions, with what the quest system reported at that moment.
std::vector<std::string>& Executed() {
    // The quest system creates the actions from JSON, so a test has no pointer to them and reads
    // this shared list instead. It lives as long as the process and carries over between tests
    // unless it is cleared.
    static std::vector<std::string> log;
    return log;
}

// The note comes from the "fields" object in the JSON and identifies the action, both in the
// executed list and in the debug log.
struct RecordingAction : QuestAction {
    std::string note;
    std::string GetEditorName() const override { return "Record: " + note; }
    void Execute() override { Executed().push_back(note); }
};

// Registers the action before the tests start, under the name that the JSON gives as "type", and
// links the JSON field "note" to the member. Without it the definitions below would name an
// unknown action type.
const QuestActionRegistration<RecordingAction> kRecording("TestRecordingAction", {{"note", &RecordingAction::note}});

// "Sarapan" starts active: one Interact/Ibu finishes "Bicara", which activates "Makan"; that node
// needs two more and then makes the quest Successful. "Pasar" gives no state, so it waits for
// Open/PintuDepan, while its node "Jalan" is marked Active from the start and accepts Open with
// any parameter.
constexpr const char* kQuests = R"({
  "quests": [
    {
      "id": "Sarapan", "title": "Sarapan pagi", "state": "Active",
      "actions": { "Successful": [ { "type": "TestRecordingAction", "fields": { "note": "quest done" } } ] },
      "nodes": [
        { "id": "Bicara", "title": "Bicara dengan Ibu", "state": "Active",
          "condition": { "message": "Interact", "parameter": "Ibu" },
          "actions": { "True": [ { "type": "TestRecordingAction", "fields": { "note": "talked" } } ] },
          "next": ["Makan"] },
        { "id": "Makan", "title": "Makan di meja",
          "condition": { "message": "Interact", "parameter": "Ibu", "count": 2 },
          "questResult": "Successful" }
      ]
    },
    {
      "id": "Pasar", "title": "Ke pasar",
      "start": { "message": "Open", "parameter": "PintuDepan" },
      "nodes": [ { "id": "Jalan", "title": "Jalan ke pasar", "state": "Active",
                   "condition": { "message": "Open" } } ]
    }
  ]
})";

// One state message in flat form: the quest id, then the node id or empty text for the whole
// quest, then the name of the new state. The flag keeps the type of the first value, which is lost
// once it is turned into text.
struct StateRecord {
    std::string quest;
    std::string first;
    std::string second;
    bool firstIsTextField;
};

struct StateRecorder : MessageHandler {
    std::vector<StateRecord> got;
    void OnMessage(const MessageArgs& a) override {
        got.push_back({a.parameter, MessageValueText(a.Value(0)), MessageValueText(a.Value(1)),
                       std::holds_alternative<TextField>(a.Value(0))});
    }
};

class QuestSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Executed().clear();
        quests.LoadText(kQuests, "test.json");
        // The recorder joins after loading, so states.got holds only the changes that the test
        // itself causes.
        bus.AddListener(&states, QuestSystem::kStateChangedMessage);
    }
    // Members are destroyed in reverse order, so states goes before runtime; the bus has to drop
    // its pointer to it first.
    void TearDown() override { bus.RemoveListener(&states); }

    Runtime runtime;
    CaptureLogSink log;
    MessageBus& bus = runtime.Get<MessageBus>();
    QuestSystem& quests = runtime.Get<QuestSystem>();
    StateRecorder states;
};

TEST_F(QuestSystemTest, CountsMessagesWithTheirParameterAndRunsActionsOnStateChanges) {
    bus.Send(nullptr, "Interact", "Pintu");  // another parameter: not counted
    EXPECT_EQ(quests.GetNodeState("Sarapan", "Bicara"), QuestNodeState::Active);

    bus.Send(nullptr, "Interact", "Ibu");
    EXPECT_EQ(quests.GetNodeState("Sarapan", "Bicara"), QuestNodeState::True);
    // The message that finished the first node is not counted by the node it activates.
    EXPECT_EQ(quests.GetNodeState("Sarapan", "Makan"), QuestNodeState::Active);
    EXPECT_EQ(Executed(), (std::vector<std::string>{"talked"}));

    // First of the two messages "Makan" asks for, so the quest stays active; the next one
    // completes both.
    bus.Send(nullptr, "Interact", "Ibu");
    EXPECT_EQ(quests.GetQuestState("Sarapan"), QuestState::Active);
    bus.Send(nullptr, "Interact", "Ibu");
    EXPECT_EQ(quests.GetNodeState("Sarapan", "Makan"), QuestNodeState::True);
    EXPECT_EQ(quests.GetQuestState("Sarapan"), QuestState::Successful);
    EXPECT_EQ(Executed(), (std::vector<std::string>{"talked", "quest done"}));

    // A finished quest counts nothing more.
    bus.Send(nullptr, "Interact", "Ibu");
    EXPECT_EQ(Executed().size(), 2u);
}

TEST_F(QuestSystemTest, AnnouncesNodeAndQuestChangesInItsOwnLayout) {
    // Three messages lead to four announcements: the first finishes "Bicara" and activates
    // "Makan", the second only raises a count and announces nothing, and the third finishes
    // "Makan" and with it the quest.
    bus.Send(nullptr, "Interact", "Ibu");
    bus.Send(nullptr, "Interact", "Ibu");
    bus.Send(nullptr, "Interact", "Ibu");
    // The checks below index all four entries, so a shorter list has to stop the test here.
    ASSERT_EQ(states.got.size(), 4u);
    // A node: its id as the quest system's text field, then the node state.
    EXPECT_EQ(states.got[0].quest, "Sarapan");
    EXPECT_EQ(states.got[0].first, "Bicara");
    EXPECT_TRUE(states.got[0].firstIsTextField);
    EXPECT_EQ(states.got[0].second, "True");
    EXPECT_EQ(states.got[1].first, "Makan");
    EXPECT_EQ(states.got[1].second, "Active");
    EXPECT_EQ(states.got[2].first, "Makan");
    // The whole quest: nothing first, then the quest state.
    EXPECT_EQ(states.got[3].first, "");
    EXPECT_FALSE(states.got[3].firstIsTextField);
    EXPECT_EQ(states.got[3].second, "Successful");
}

TEST_F(QuestSystemTest, AStartConditionActivatesAWaitingQuest) {
    EXPECT_EQ(quests.GetQuestState("Pasar"), QuestState::WaitingToStart);
    // The start condition compares the parameter too, so another door leaves the quest waiting.
    bus.Send(nullptr, "Open", "PintuBelakang");
    EXPECT_EQ(quests.GetQuestState("Pasar"), QuestState::WaitingToStart);
    bus.Send(nullptr, "Open", "PintuDepan");
    EXPECT_EQ(quests.GetQuestState("Pasar"), QuestState::Active);
    // The starting message does not count for the quest's nodes too.
    EXPECT_EQ(quests.GetNodeState("Pasar", "Jalan"), QuestNodeState::Active);
    // "Jalan" asks for no parameter, so any text will do. Had the starting message counted as
    // well, the node would already have been true before this.
    bus.Send(nullptr, "Open", "Apa saja");
    EXPECT_EQ(quests.GetNodeState("Pasar", "Jalan"), QuestNodeState::True);
}

// A new game: every quest goes back to its authored state and counts from nothing again,
// without a state message or an action; the quests then advance as on the first play.
TEST_F(QuestSystemTest, RestartPutsEveryQuestBackAsAuthored) {
    bus.Send(nullptr, "Interact", "Ibu");                 // Bicara true, Makan active
    bus.Send(nullptr, "Interact", "Ibu");                 // Makan has one of its two
    bus.Send(nullptr, "Open", "PintuDepan");              // Pasar starts
    quests.SetQuestState("Pasar", QuestState::Abandoned);
    // Both sizes are taken after the last change and before Restart, so any message or action that
    // Restart caused would show up as a difference.
    const std::size_t messages = states.got.size();
    const std::size_t actions = Executed().size();

    quests.Restart();
    EXPECT_EQ(states.got.size(), messages);
    EXPECT_EQ(Executed().size(), actions);
    EXPECT_EQ(quests.GetQuestState("Sarapan"), QuestState::Active);
    EXPECT_EQ(quests.GetNodeState("Sarapan", "Bicara"), QuestNodeState::Active);
    // "Makan" is written without a state and so returns to Inactive, although it was active and
    // half counted before the restart.
    EXPECT_EQ(quests.GetNodeState("Sarapan", "Makan"), QuestNodeState::Inactive);
    EXPECT_EQ(quests.GetQuestState("Pasar"), QuestState::WaitingToStart);
    EXPECT_EQ(quests.GetNodeState("Pasar", "Jalan"), QuestNodeState::Active);

    // Makan's count starts again: it needs both of its messages after Bicara turns true anew.
    bus.Send(nullptr, "Interact", "Ibu");
    EXPECT_EQ(Executed().back(), "talked");
    bus.Send(nullptr, "Interact", "Ibu");
    // One message is not enough: had the count of one from before the restart been kept, this
    // message would have finished the node.
    EXPECT_EQ(quests.GetNodeState("Sarapan", "Makan"), QuestNodeState::Active);
    bus.Send(nullptr, "Interact", "Ibu");
    EXPECT_EQ(quests.GetQuestState("Sarapan"), QuestState::Successful);
    // The quest was abandoned by hand earlier, yet after the restart its start condition works
    // again.
    bus.Send(nullptr, "Open", "PintuDepan");
    EXPECT_EQ(quests.GetQuestState("Pasar"), QuestState::Active);
}

TEST_F(QuestSystemTest, SettingStatesByHandAndUnknownIds) {
    EXPECT_TRUE(quests.SetQuestState("Pasar", QuestState::Abandoned));
    EXPECT_EQ(quests.GetQuestState("Pasar"), QuestState::Abandoned);
    std::size_t sent = states.got.size();
    // The call still reports success, since the quest exists; the result tells whether the id was
    // found, not whether anything changed.
    EXPECT_TRUE(quests.SetQuestState("Pasar", QuestState::Abandoned));  // no change, no message
    EXPECT_EQ(states.got.size(), sent);
    EXPECT_FALSE(quests.SetQuestState("Tidak ada", QuestState::Active));
    // Here the quest is known and only the node is not, which is enough for the call to fail.
    EXPECT_FALSE(quests.SetNodeState("Pasar", "Tidak ada", QuestNodeState::True));
    EXPECT_TRUE(log.Contains("no quest 'Tidak ada'"));
}

TEST_F(QuestSystemTest, DebugFlagLogsActions) {
    quests.SetDebug(true);
    bus.Send(nullptr, "Interact", "Ibu");
    // The text after "runs" comes from the action's GetEditorName, so it shows the note and not
    // just the type.
    EXPECT_TRUE(log.Contains("runs Record: talked"));
}

TEST(QuestStateTest, NumbersAndNames) {
    // Fixes the numeric value of each state, so reordering the enum or inserting a state in the
    // middle fails here.
    EXPECT_EQ(static_cast<int>(QuestState::WaitingToStart), 0);
    EXPECT_EQ(static_cast<int>(QuestState::Active), 1);
    EXPECT_EQ(static_cast<int>(QuestState::Successful), 2);
    EXPECT_EQ(static_cast<int>(QuestState::Failed), 3);
    EXPECT_EQ(static_cast<int>(QuestState::Abandoned), 4);
    EXPECT_EQ(static_cast<int>(QuestState::Disabled), 5);
    // Turns each state into its name and back, which fails if two states share a name or one
    // cannot be parsed.
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(ParseQuestState(QuestStateName(static_cast<QuestState>(i))), static_cast<QuestState>(i));
    // Names are matched with their exact case, and an unknown one yields an empty result instead
    // of a default state.
    EXPECT_FALSE(ParseQuestState("active"));
}

// Each malformed definition is skipped with one error naming the file and the JSON path;
// the sound quest beside it loads.
TEST(QuestDefinitionsTest, MalformedQuestsAreLoggedAndSkipped) {
    // The quest text is placed first in the list, which is why the expected paths begin with
    // /quests/0.
    struct Case {
        const char* quest;
        const char* path;
    };
    // A path leads to the offending value, or to the place where a required one is absent: a quest
    // without an id is reported at /quests/0/id, just like one whose id is empty.
    const Case cases[] = {
        {R"({"title": "no id"})", "/quests/0/id"},
        {R"({"id": ""})", "/quests/0/id"},
        {R"({"id": "Q", "state": "Done"})", "/quests/0/state"},
        {R"({"id": "Q", "colour": "red"})", "/quests/0/colour"},
        {R"({"id": "Q", "nodes": [{"id": "A", "next": ["B"]}]})", "/quests/0/nodes/0/next/0"},
        {R"({"id": "Q", "nodes": [{"id": "A"}, {"id": "A"}]})", "/quests/0/nodes/1/id"},
        {R"({"id": "Q", "nodes": [{"id": "A", "condition": {"message": "M", "count": 0}}]})",
         "/quests/0/nodes/0/condition/count"},
        {R"({"id": "Q", "nodes": [{"id": "A", "condition": {"parameter": "p"}}]})", "/quests/0/nodes/0/condition/message"},
        {R"({"id": "Q", "actions": {"Successful": [{"type": "NoSuchAction"}]}})", "/quests/0/actions/Successful/0/type"},
        {R"({"id": "Q", "actions": {"Successful": [{"type": "TestRecordingAction", "fields": {"colour": "x"}}]}})",
         "/quests/0/actions/Successful/0/fields/colour"},
        {R"({"id": "Q", "actions": {"Successful": [{"type": "TestRecordingAction", "fields": {"note": 3}}]}})",
         "/quests/0/actions/Successful/0/fields/note"},
        {R"({"id": "Q", "actions": {"Later": []}})", "/quests/0/actions/Later"},
        {R"("just text")", "/quests/0"},
    };
    for (const auto& c : cases) {
        // A new runtime for each case keeps the quests and log lines of one case out of the next;
        // with a shared one, "Sound" would already be loaded in the second pass.
        Runtime runtime;
        CaptureLogSink log;
        auto& quests = runtime.Get<QuestSystem>();
        std::string text = std::string(R"({"quests": [)") + c.quest + R"(, {"id": "Sound"}]})";
        quests.LoadText(text, "bad.json");
        EXPECT_TRUE(log.Contains(std::string("bad.json: ") + c.path)) << c.quest;
        EXPECT_TRUE(log.Contains("quest skipped")) << c.quest;
        // One quest left means that the malformed one was dropped whole, not loaded in part, and
        // it makes the index below valid.
        ASSERT_EQ(quests.quests().size(), 1u) << c.quest;
        EXPECT_EQ(quests.quests()[0].id, "Sound");
    }
}

TEST(QuestDefinitionsTest, BrokenFilesAndRepeatedIds) {
    Runtime runtime;
    CaptureLogSink log;
    // The same quest system takes all the loads below, so what an earlier file left behind matters
    // to the later ones.
    auto& quests = runtime.Get<QuestSystem>();
    quests.LoadText("{ not json", "broken.json");
    EXPECT_TRUE(log.Contains("broken.json is not valid JSON"));
    // Valid JSON this time, but the key is "quest" and not "quests", so the error gives a path
    // instead of a syntax problem.
    quests.LoadText(R"({"quest": []})", "wrong.json");
    EXPECT_TRUE(log.Contains("wrong.json: /quests: expected a list of quests"));
    // The repeat lies within one file; the first "A" stays loaded, and the next file collides with
    // it.
    quests.LoadText(R"({"quests": [{"id": "A"}, {"id": "A"}]})", "twice.json");
    EXPECT_TRUE(log.Contains("quest 'A' is defined twice"));
    quests.LoadText(R"({"quests": [{"id": "A"}]})", "again.json");
    EXPECT_TRUE(log.Contains("quest 'A' is already loaded"));
    // After four loads a single "A" remains: the first two files added nothing, and both repeats
    // were refused.
    EXPECT_EQ(quests.quests().size(), 1u);
    quests.LoadFolder("/nonexistent/quests");
    EXPECT_TRUE(log.Contains("no quest folder"));
}

}  // namespace
}  // namespace engine
