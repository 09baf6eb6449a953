/*
 * Drives a dialogue manager through small conversations from a JSON database and checks which
 * notifications arrive, in what order and at which frame. The fixture writes the database to a
 * temporary file, loads it into the current runtime's manager and creates two participants whose
 * recorder components append to one shared event list. A typical test starts a conversation, steps
 * the runtime or continues by hand, then takes the recorded events and compares them with an exact
 * list. Later tests attach a sequence player, a subtitle panel or a response menu to the same
 * manager, or nest a second runtime to show that state and timing stay separate.
 */
#include "engine/dialogue/DialogueManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/dialogue/DialogueParticipant.h"
#include "engine/dialogue/LuaEnvironment.h"
#include "engine/dialogue/StandardResponseMenu.h"
#include "engine/dialogue/StandardSubtitlePanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The dialogue database the tests run on.
constexpr const char* kDatabase = R"json({
  "actors": [
    { "id": 1, "name": "Player", "displayName": "Kamu", "isPlayer": true },
    { "id": 2, "name": "Ibu", "displayName": "Ibu Sari" },
    { "id": 3, "name": "Pak RT" },
    { "id": 4, "name": "Kucing" }
  ],
  "conversations": [
    { "id": 1, "title": "Test/Lines", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "dialogueText": "", "links": [2] },
      { "id": 2, "dialogueText": "Halo.", "links": [3] },
      { "id": 3, "actorId": 1, "conversantId": 2, "dialogueText": "Halo, Bu.", "links": [] }
    ]},
    { "id": 2, "title": "Test/Menu", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "dialogueText": "Mau apa?", "links": [2, 3, 4] },
      { "id": 2, "actorId": 1, "conversantId": 2, "dialogueText": "Makan.", "links": [5] },
      { "id": 3, "actorId": 1, "conversantId": 2, "dialogueText": "Tidur.", "links": [5] },
      { "id": 4, "actorId": 1, "conversantId": 2, "dialogueText": "Rahasia.", "condition": "Variable['Rahasia'] == true", "links": [5] },
      { "id": 5, "dialogueText": "Baik.", "links": [] }
    ]},
    { "id": 3, "title": "Test/Single", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "dialogueText": "Pergi dulu?", "links": [2, 3] },
      { "id": 2, "actorId": 1, "conversantId": 2, "dialogueText": "Ya.", "links": [] },
      { "id": 3, "actorId": 1, "conversantId": 2, "dialogueText": "Tidak.", "condition": "false", "links": [] }
    ]},
    { "id": 4, "title": "Test/Condition", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "dialogueText": "Satu.", "links": [2, 3, 4] },
      { "id": 2, "dialogueText": "Dilewati.", "condition": "false", "links": [] },
      { "id": 3, "dialogueText": "Diambil.", "condition": "1 + 1 == 2", "links": [] },
      { "id": 4, "dialogueText": "Juga dilewati.", "links": [] }
    ]},
    { "id": 5, "title": "Test/Script", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "dialogueText": "Pintunya.", "script": "GameEventMessage(\"PintuTerbuka\")", "links": [2] },
      { "id": 2, "dialogueText": "Rusak.", "script": "this is not lua (", "links": [3] },
      { "id": 3, "dialogueText": "Sesudahnya.", "script": "NotRegistered()", "links": [4] },
      { "id": 4, "dialogueText": "Akhir.", "links": [] }
    ]},
    { "id": 6, "title": "Test/Others", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "actorId": 3, "conversantId": 1, "dialogueText": "Selamat pagi.", "links": [2] },
      { "id": 2, "actorId": 4, "conversantId": 3, "dialogueText": "Meong.", "links": [3] },
      { "id": 3, "actorId": 99, "conversantId": 1, "dialogueText": "Siapa?", "links": [4] },
      { "id": 4, "actorId": 99, "conversantId": 1, "dialogueText": "Aku lagi.", "links": [] }
    ]},
    { "id": 7, "title": "Test/Loop", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "dialogueText": "", "links": [1] }
    ]}
  ]
})json";

// Points at the running fixture's event list between SetUp and TearDown and is null otherwise.
// Components and handlers reach the list through it without knowing the fixture.
std::vector<std::string>* g_events = nullptr;

// Drops the line when no list is set, so a notification that arrives while the fixture is being
// destroyed does no harm.
void Note(const std::string& line) {
    if (g_events) g_events->push_back(line);
}

std::string NameOf(const Transform* t) { return t ? t->gameObject()->name() : "<none>"; }

// Records every notification it receives as "label:what(detail)".
class Recorder : public Component, public DialogueParticipant {
public:
    std::string label;
    // Optional hook, run after the line is noted, so whatever the hook triggers (stopping the
    // conversation, destroying an object) appears after that line in the event list.
    std::function<void(const Subtitle&)> onLine;

    void OnConversationStart(Transform* other) override { Note(label + ":start(" + NameOf(other) + ")"); }
    void OnConversationEnd(Transform* other) override { Note(label + ":end(" + NameOf(other) + ")"); }
    void OnConversationLine(const Subtitle& s) override {
        Note(label + ":line(" + std::to_string(s.entryId) + ")");
        if (onLine) onLine(s);
    }
    void OnConversationLineEnd(const Subtitle& s) override { Note(label + ":lineEnd(" + std::to_string(s.entryId) + ")"); }
};

// A sequence player under the test's control.
class TestSequencePlayer : public SequencePlayer {
public:
    // What Play returns: a length in seconds, or kUntilDone to have the line last until IsDone
    // reports true.
    float length = kUntilDone;
    // Set by the test to finish a line of open length. Play clears it, so a finished line does not
    // end the next one at once.
    bool done = false;
    // The calls received, in order. IsDone is left out because polling would add an entry again
    // and again.
    std::vector<std::string> calls;

    float Play(const Subtitle& s) override {
        calls.push_back("play(" + s.sequence + ")");
        done = false;
        return length;
    }
    bool IsDone() override { return done; }
    void Stop() override { calls.push_back("stop"); }
    void OnPause() override { calls.push_back("pause"); }
    void OnUnpause() override { calls.push_back("unpause"); }
};

// Common ground for the tests: one runtime, the test database, an actor "Ibu" and a conversant
// "Player". Member order matters, because members are destroyed in reverse: the event list goes
// before the runtime, and the runtime before the log.
class DialogueManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any object exists, so no notification of this test is lost.
        g_events = &events;
        // One file per process: ctest runs the tests of this suite side by side.
        databasePath = ::testing::TempDir() + "dialogue_manager_test_" + std::to_string(::getpid()) + ".json";
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before UseTestDatabase reads it back.
        std::ofstream(databasePath) << kDatabase;
        UseTestDatabase();

        // The object names equal the "name" fields of actors 2 and 1 in the database, so the
        // expected names read the same whether they come from the object or from the actor.
        npc = GameObject::Create("Ibu");
        auto* model = GameObject::Create("Model", npc->transform());
        npcRecorder = model->AddComponent<Recorder>();  // on a child of the participant
        npcRecorder->label = "npc";
        player = GameObject::Create("Player");
        playerRecorder = player->AddComponent<Recorder>();
        playerRecorder->label = "player";
        // Entry 4 of "Test/Menu" depends on this variable. With false, that menu has two
        // responses, entries 2 and 3, and several tests count on it.
        engine::Runtime::Current().Get<engine::LuaEnvironment>().SetBool("Rahasia", false);
    }

    // Runs before the fixture's members are destroyed. Without the reset, a notification sent
    // while the runtime goes down would write to a list that no longer exists.
    void TearDown() override { g_events = nullptr; }

    // Looks the manager up on each call, so inside a nested Runtime the same helper addresses the
    // inner one's manager.
    static DialogueManager& Dialogue() { return engine::Runtime::Current().Get<engine::DialogueManager>(); }
    // The current runtime's dialogue manager reads the test database.
    void UseTestDatabase() {
        // Loaded from the file rather than from the string in memory, so file loading is exercised
        // too. The manager takes over ownership.
        auto database = std::make_unique<DialogueDatabase>();
        ASSERT_TRUE(database->LoadFile(databasePath));
        Dialogue().SetDatabase(std::move(database));
    }
    // Uses the NPC as actor and the player as conversant. The default entry -1 begins at the
    // conversation's start. It reads the npc and player members at call time, so a test may
    // replace them.
    bool Start(const std::string& title, int entry = -1) {
        return Dialogue().StartConversation(title, npc->transform(), player->transform(), entry);
    }
    // Gives -1 when the manager has no current entry, so tests can compare plain numbers without a
    // null check.
    int CurrentId() const {
        const DialogueEntry* entry = engine::Runtime::Current().Get<engine::DialogueManager>().CurrentEntry();
        return entry ? entry->id : -1;
    }
    // Hands out the events so far and leaves the list empty, so each comparison covers just what
    // happened since the previous call. Tests also call it to discard events they don't care
    // about.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    // Declared before the runtime, hence constructed earlier and destroyed later: it is there for
    // the runtime's whole life.
    CaptureLogSink log;
    // Constructing it makes it the current runtime, which SetUp relies on when it looks up the
    // manager and the Lua environment.
    Runtime runtime;
    std::string databasePath;
    std::vector<std::string> events;
    GameObject* npc = nullptr;
    GameObject* player = nullptr;
    Recorder* npcRecorder = nullptr;
    Recorder* playerRecorder = nullptr;
};

// A nested Runtime becomes the current one for its scope. Afterwards the outer one is current
// again, with the same manager and its conversation still running.
TEST_F(DialogueManagerTest, EachRuntimeHasItsOwnFromFirstUse) {
    DialogueManager* outer = &engine::Runtime::Current().Get<engine::DialogueManager>();
    ASSERT_TRUE(Start("Test/Lines"));
    {
        Runtime inner;
        // Find must come before the first Get here: Find only looks, while Get creates the manager
        // when there is none.
        EXPECT_FALSE(engine::Runtime::Current().Find<engine::DialogueManager>());
        EXPECT_NE(&engine::Runtime::Current().Get<engine::DialogueManager>(), outer);
        EXPECT_TRUE(engine::Runtime::Current().Find<engine::DialogueManager>());
        EXPECT_FALSE(engine::Runtime::Current().Get<engine::DialogueManager>().IsConversationActive());
    }
    EXPECT_EQ(&engine::Runtime::Current().Get<engine::DialogueManager>(), outer);
    EXPECT_TRUE(outer->IsConversationActive());
}

// Follows "Test/Lines" from start to end. Start and end go to the actor and then the conversant,
// with the manager's own handlers last; line notifications go to the speaker and then the
// listener.
TEST_F(DialogueManagerTest, NotificationsArriveInOrderToBothParticipants) {
    Dialogue().AddConversationStartedHandler([](Transform* actor) { Note("started(" + NameOf(actor) + ")"); });
    Dialogue().AddConversationEndedHandler([](Transform* actor) { Note("ended(" + NameOf(actor) + ")"); });

    ASSERT_TRUE(Start("Test/Lines"));
    // The empty root entry is passed through; the first line is entry 2, spoken by the actor.
    EXPECT_EQ(Take(), (std::vector<std::string>{"npc:start(Player)", "player:start(Ibu)", "started(Ibu)",
                                                "npc:line(2)", "player:line(2)"}));
    EXPECT_TRUE(Dialogue().IsConversationActive());
    EXPECT_EQ(Dialogue().CurrentConversationTitle(), "Test/Lines");
    EXPECT_EQ(CurrentId(), 2);
    // The subtitle carries both names: speakerName is the actor's "name" and speakerDisplayName
    // its "displayName", here "Ibu" and "Ibu Sari".
    const Subtitle* line = Dialogue().CurrentSubtitle();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->speakerName, "Ibu");
    EXPECT_EQ(line->speakerDisplayName, "Ibu Sari");
    EXPECT_EQ(line->listenerName, "Player");
    EXPECT_EQ(line->listenerDisplayName, "Kamu");
    EXPECT_EQ(line->text, "Halo.");
    EXPECT_EQ(line->entryId, 2);
    EXPECT_EQ(line->speaker(), npc->transform());
    EXPECT_EQ(line->listener(), player->transform());

    // A short line lasts the minimum of 2 s.
    runtime.StepFrames(119);
    EXPECT_TRUE(Take().empty());
    // Frame 120 completes the 2 s at 60 frames per second. The old line ends and the next begins
    // within this one step.
    runtime.Step();
    // The player speaks entry 3, so the order flips between the two halves: lineEnd(2) goes to the
    // NPC first, line(3) to the player first.
    EXPECT_EQ(Take(), (std::vector<std::string>{"npc:lineEnd(2)", "player:lineEnd(2)", "player:line(3)", "npc:line(3)"}));
    EXPECT_EQ(Dialogue().CurrentSubtitle()->speaker(), player->transform());

    // Entry 3 has no links, so the end of its line is also the end of the conversation. The end
    // notifications return to actor first, although the player spoke last.
    runtime.StepSeconds(2.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"player:lineEnd(3)", "npc:lineEnd(3)", "npc:end(Player)",
                                                "player:end(Ibu)", "ended(Ibu)"}));
    EXPECT_FALSE(Dialogue().IsConversationActive());
    EXPECT_EQ(Dialogue().CurrentConversationTitle(), "");
    EXPECT_EQ(Dialogue().CurrentEntry(), nullptr);
}

// A line lasts its number of characters times the seconds per character, but at least the minimum.
TEST_F(DialogueManagerTest, LineLengthFollowsTheTextAndTheSettings) {
    struct Case {
        float perCharacter, minimum;
        const char* text;
        float seconds;
    };
    // Worked through: "Halo." gives 5 x 0.05 = 0.25 s, raised to the minimum of 2 s; ten digits
    // give 10 x 0.1 = 1 s. The accented text has 3 code points but 8 UTF-8 bytes, so 0.3 s is
    // raised to 0.5 s, where counting bytes would give 0.8 s.
    const Case cases[] = {
        {0.05f, 2.0f, "Halo.", 2.0f},
        {0.1f, 0.5f, "0123456789", 1.0f},
        {0.1f, 0.5f, "é日本", 0.5f},          // code points, not bytes
        {0.5f, 0.0f, "é日本", 1.5f},
        {0.1f, 0.0f, "", 0.0f},
    };
    for (const Case& c : cases) {
        Dialogue().SetSubtitleSecondsPerCharacter(c.perCharacter);
        Dialogue().SetMinSubtitleSeconds(c.minimum);
        EXPECT_FLOAT_EQ(Dialogue().SubtitleSeconds(c.text), c.seconds) << c.text;
    }

    // Negative and NaN values are refused with a log message and the former setting stays. The
    // values expected below, 0.1 and 0, are therefore those of the table's last row; a new last
    // row changes them.
    Dialogue().SetSubtitleSecondsPerCharacter(-1.0f);
    Dialogue().SetMinSubtitleSeconds(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Dialogue().subtitleSecondsPerCharacter(), 0.1f);
    EXPECT_FLOAT_EQ(Dialogue().minSubtitleSeconds(), 0.0f);
    EXPECT_EQ(log.Count("Dialogue System: seconds per subtitle character must be 0 or more"), 1);
    EXPECT_EQ(log.Count("Dialogue System: minimum subtitle seconds must be 0 or more"), 1);

    // "Halo." at 0.1 s a character lasts 0.5 s: 30 frames at 60 per second.
    Dialogue().SetMinSubtitleSeconds(0.0f);
    ASSERT_TRUE(Start("Test/Lines"));
    runtime.StepFrames(29);
    EXPECT_EQ(CurrentId(), 2);
    runtime.Step();
    EXPECT_EQ(CurrentId(), 3);
}

// Handlers may change the handler list while it is being delivered: a removal takes effect at
// once, an addition from the next delivery on.
TEST_F(DialogueManagerTest, HandlersCanBeRemovedAlsoDuringDelivery) {
    int first = 0, second = 0, late = 0, ended = 0;
    // Captured by reference, because the first handler is registered before the second one's token
    // is known.
    int secondToken = 0;
    DialogueManager& d = Dialogue();
    d.AddConversationStartedHandler([&](Transform*) {
        ++first;
        d.RemoveConversationStartedHandler(secondToken);  // removed mid-delivery: not called
        // The condition adds the late handler on the first delivery only, so its count of 1 after
        // the second start comes from a single registration.
        if (first == 1) d.AddConversationStartedHandler([&](Transform*) { ++late; });
    });
    secondToken = d.AddConversationStartedHandler([&](Transform*) { ++second; });
    const int endedToken = d.AddConversationEndedHandler([&](Transform*) { ++ended; });
    d.RemoveConversationEndedHandler(endedToken);
    d.RemoveConversationEndedHandler(12345);  // unknown tokens are ignored

    ASSERT_TRUE(Start("Test/Lines"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);  // added during a delivery: first hears the next one
    d.StopConversation();
    EXPECT_EQ(ended, 0);

    // On this second delivery the first handler removes secondToken again; by now that token is
    // unknown and is ignored.
    ASSERT_TRUE(Start("Test/Lines"));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(late, 1);
}

// Continue acts like the timer running out: same notifications, same next entry. It returns false
// when there is no conversation to advance.
TEST_F(DialogueManagerTest, ContinueEndsTheLineEarly) {
    EXPECT_FALSE(Dialogue().Continue());  // no conversation
    ASSERT_TRUE(Start("Test/Lines"));
    Take();
    // Uses up a few frames, so the check below can tell that the next line starts from zero rather
    // than taking over the old line's time.
    runtime.StepFrames(3);
    EXPECT_TRUE(Dialogue().Continue());
    EXPECT_EQ(Take(), (std::vector<std::string>{"npc:lineEnd(2)", "player:lineEnd(2)", "player:line(3)", "npc:line(3)"}));
    // The new line has its full length again.
    runtime.StepFrames(119);
    EXPECT_EQ(CurrentId(), 3);
    // Entry 3 has no links, so continuing past it ends the conversation and still returns true.
    EXPECT_TRUE(Dialogue().Continue());
    EXPECT_FALSE(Dialogue().IsConversationActive());
}

// Once the NPC's line is over, the player entries whose condition holds become the menu, in link
// order. While it is up no line is active, yet the conversation is.
TEST_F(DialogueManagerTest, ResponseMenuListsTheValidPlayerEntries) {
    struct Case {
        bool secret;
        std::vector<int> ids;
    };
    for (const Case& c : {Case{false, {2, 3}}, Case{true, {2, 3, 4}}}) {
        // Set before the links are evaluated: with true, entry 4 joins the list as the third
        // response.
        engine::Runtime::Current().Get<engine::LuaEnvironment>().SetBool("Rahasia", c.secret);
        ASSERT_TRUE(Start("Test/Menu"));
        EXPECT_TRUE(Dialogue().CurrentResponses().empty());  // the NPC speaks first
        Dialogue().Continue();
        EXPECT_FALSE(Dialogue().IsLineActive());
        EXPECT_TRUE(Dialogue().IsConversationActive());
        std::vector<int> ids;
        for (const Response& r : Dialogue().CurrentResponses()) ids.push_back(r.entryId);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(Dialogue().CurrentResponses()[1].text, "Tidur.");
        // The menu waits for the player however long it takes.
        runtime.StepSeconds(30.0);
        EXPECT_EQ(Dialogue().CurrentResponses().size(), c.ids.size());
        // Needed for the loop: a start is refused while a conversation is active.
        Dialogue().StopConversation();
    }
}

// Choose takes a position in the response list, not an entry id: with entries 2 and 3 offered,
// Choose(1) plays entry 3.
TEST_F(DialogueManagerTest, ChooseContinuesWithThePlayersLine) {
    ASSERT_TRUE(Start("Test/Menu"));
    Dialogue().Continue();
    Take();

    // Two responses make 0 and 1 the valid choices. One past the end and a negative number are
    // both refused, and the menu stays up.
    EXPECT_FALSE(Dialogue().Choose(2));
    EXPECT_FALSE(Dialogue().Choose(-1));
    // Counted before the later choice without a menu, whose message begins with the same words and
    // would raise the count.
    EXPECT_EQ(log.Count("Dialogue System: No response"), 2);
    EXPECT_EQ(Dialogue().CurrentResponses().size(), 2u);

    EXPECT_TRUE(Dialogue().Choose(1));
    EXPECT_TRUE(Dialogue().CurrentResponses().empty());
    // No lineEnd comes first, because the NPC's line had already ended when the menu appeared.
    EXPECT_EQ(Take(), (std::vector<std::string>{"player:line(3)", "npc:line(3)"}));
    EXPECT_EQ(Dialogue().CurrentSubtitle()->text, "Tidur.");
    EXPECT_EQ(Dialogue().CurrentSubtitle()->speakerDisplayName, "Kamu");

    EXPECT_FALSE(Dialogue().Choose(0));  // no menu now
    EXPECT_TRUE(log.Contains("Dialogue System: No response menu is shown; choice 0 ignored."));
    runtime.StepSeconds(2.0);
    EXPECT_EQ(CurrentId(), 5);
}

// Of the two linked player entries the condition "false" removes entry 3. With one response left
// there is nothing to choose, so entry 2 plays directly instead of opening a menu.
TEST_F(DialogueManagerTest, ASingleValidPlayerResponseFollowsAsALine) {
    ASSERT_TRUE(Start("Test/Single"));
    Dialogue().Continue();
    EXPECT_TRUE(Dialogue().CurrentResponses().empty());
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_EQ(Dialogue().CurrentSubtitle()->speaker(), player->transform());
}

// Links are tried in order, and for NPC entries the first whose condition holds is taken.
TEST_F(DialogueManagerTest, LinksWhoseConditionFailsAreSkipped) {
    ASSERT_TRUE(Start("Test/Condition"));
    Dialogue().Continue();
    EXPECT_EQ(CurrentId(), 3);  // not 2 (false), and the first valid NPC link wins over 4
    Dialogue().Continue();
    EXPECT_FALSE(Dialogue().IsConversationActive());
}

// An entry's script runs after both participants have been told of the line. One that does not
// parse or calls an unknown function is logged with its source, and the line keeps its normal
// length.
TEST_F(DialogueManagerTest, ScriptRunsAtLineStartAndAFailingScriptDoesNotStopTheConversation) {
    // Notes "lua:?" unless it gets exactly one string, so a wrongly passed argument shows up in
    // the event list.
    engine::Runtime::Current().Get<engine::LuaEnvironment>().RegisterFunction("GameEventMessage", [](const std::vector<LuaValue>& args) {
        Note("lua:" + (args.size() == 1 && std::holds_alternative<std::string>(args[0]) ? std::get<std::string>(args[0])
                                                                                         : std::string("?")));
    });
    ASSERT_TRUE(Start("Test/Script"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"npc:start(Player)", "player:start(Ibu)", "npc:line(1)",
                                                "player:line(1)", "lua:PintuTerbuka"}));

    runtime.StepSeconds(2.0);  // a syntax error
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_TRUE(log.Contains("this is not lua ("));
    runtime.StepSeconds(2.0);  // a call of a function nobody registered
    EXPECT_EQ(CurrentId(), 3);
    EXPECT_TRUE(log.Contains("NotRegistered()"));
    runtime.StepSeconds(2.0);
    EXPECT_EQ(CurrentId(), 4);
    EXPECT_TRUE(Dialogue().IsConversationActive());
}

TEST_F(DialogueManagerTest, UnknownTitleIsReportedAndStartsNothing) {
    EXPECT_FALSE(Start("Tidak/Ada"));
    EXPECT_TRUE(log.Contains("Dialogue System: Conversation 'Tidak/Ada' not found in database."));
    EXPECT_FALSE(Dialogue().IsConversationActive());
    // The title is looked up before anyone is notified: a failed start leaves no start
    // notification behind.
    EXPECT_TRUE(Take().empty());
}

// The refusal leaves the running conversation on its title and entry, and no participant hears of
// the attempt.
TEST_F(DialogueManagerTest, SecondStartWhileOneRunsIsRefused) {
    ASSERT_TRUE(Start("Test/Lines"));
    Take();
    EXPECT_FALSE(Start("Test/Menu"));
    EXPECT_TRUE(log.Contains("Dialogue System: Conversation 'Test/Lines' is already active; 'Test/Menu' not started."));
    EXPECT_EQ(Dialogue().CurrentConversationTitle(), "Test/Lines");
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_TRUE(Take().empty());
}

// A start requested from an end notification is accepted but held back until the other participant
// and the ended handlers have heard of the end. The two conversations' notifications therefore
// never interleave.
TEST_F(DialogueManagerTest, StartFromAnEndReceiverBeginsAfterTheWholeEnd) {
    // Limits the chaining to the first end notification; a later one returns without starting
    // anything.
    bool again = true;
    npcRecorder->onLine = nullptr;
    Dialogue().AddConversationEndedHandler([](Transform*) { Note("ended"); });
    Dialogue().AddConversationStartedHandler([](Transform*) { Note("started"); });
    ASSERT_TRUE(Start("Test/Single"));
    // The actor's end notification asks for the next conversation at once.
    struct Chainer : public Component, public DialogueParticipant {
        std::function<void()> onEnd;
        void OnConversationEnd(Transform*) override {
            if (onEnd) onEnd();
        }
    };
    // Added after the conversation started and still notified of its end, so receivers are not
    // fixed at the start.
    auto* chainer = npc->AddComponent<Chainer>();
    chainer->onEnd = [&] {
        if (!std::exchange(again, false)) return;
        // The old conversation already counts as over here, although its end is still being
        // delivered.
        EXPECT_FALSE(Dialogue().IsConversationActive());
        // True means accepted, not begun: the start notifications come after "ended" in the list
        // below.
        EXPECT_TRUE(Start("Test/Lines"));
        EXPECT_FALSE(Start("Test/Menu"));  // one start waits already
    };
    Take();
    Dialogue().StopConversation();
    EXPECT_EQ(Take(), (std::vector<std::string>{"npc:lineEnd(1)", "player:lineEnd(1)", "npc:end(Player)",
                                                "player:end(Ibu)", "ended", "npc:start(Player)", "player:start(Ibu)",
                                                "started", "npc:line(2)", "player:line(2)"}));
    EXPECT_EQ(Dialogue().CurrentConversationTitle(), "Test/Lines");
    EXPECT_TRUE(log.Contains("Dialogue System: Conversation 'Test/Lines' is already active; 'Test/Menu' not started."));
}

// An explicit id starts right at that entry, 0 means the normal start, and an unknown id is logged
// and falls back to the normal start. That start is entry 1, whose empty text is passed through to
// entry 2.
TEST_F(DialogueManagerTest, InitialEntryPicksWhereTheConversationStarts) {
    ASSERT_TRUE(Start("Test/Lines", 3));
    EXPECT_EQ(CurrentId(), 3);
    Dialogue().StopConversation();

    ASSERT_TRUE(Start("Test/Lines", 0));  // 0: the conversation's start, silently
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_FALSE(log.Contains("has no entry"));
    Dialogue().StopConversation();

    ASSERT_TRUE(Start("Test/Lines", 42));
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_TRUE(log.Contains("Dialogue System: Conversation 'Test/Lines' has no entry 42; starting at its first entry."));
}

// Paused time does not count towards the line: after 60 frames, a pause of 10 s leaves the
// remaining 60 frames to run.
TEST_F(DialogueManagerTest, PauseStopsTheLineTimer) {
    ASSERT_TRUE(Start("Test/Lines"));
    runtime.StepFrames(60);
    Dialogue().Pause();
    EXPECT_TRUE(Dialogue().IsPaused());
    runtime.StepSeconds(10.0);
    EXPECT_EQ(CurrentId(), 2);
    Dialogue().Unpause();
    EXPECT_FALSE(Dialogue().IsPaused());
    runtime.StepFrames(59);
    EXPECT_EQ(CurrentId(), 2);
    runtime.Step();  // 60 frames before the pause and 60 after: 2 s
    EXPECT_EQ(CurrentId(), 3);
}

// With a sequence player set, the value Play returns replaces the text length. The player is told
// of pauses, and it is stopped when its line ends, before the next Play.
TEST_F(DialogueManagerTest, SequencePlayerDecidesWhenTheLineEnds) {
    auto owned = std::make_unique<TestSequencePlayer>();
    // Kept because ownership moves to the manager on the next line. It stays usable until another
    // player is set, so the test stops using it before it passes nullptr.
    TestSequencePlayer* sequencer = owned.get();
    Dialogue().SetSequencePlayer(std::move(owned));

    ASSERT_TRUE(Start("Test/Lines"));
    EXPECT_EQ(sequencer->calls, (std::vector<std::string>{"play()"}));
    runtime.StepSeconds(10.0);  // far past the text-length time
    EXPECT_EQ(CurrentId(), 2);
    Dialogue().Pause();
    // Set during the pause on purpose: the line must outlast these frames and end on the first
    // step after Unpause.
    sequencer->done = true;
    runtime.StepFrames(5);  // not polled while paused
    EXPECT_EQ(CurrentId(), 2);
    Dialogue().Unpause();
    runtime.Step();
    EXPECT_EQ(CurrentId(), 3);
    EXPECT_EQ(sequencer->calls, (std::vector<std::string>{"play()", "pause", "unpause", "stop", "play()"}));

    // A length in seconds instead: 0.25 s is 15 frames.
    sequencer->length = 0.25f;
    // The line now showing was played with the open length, so the conversation is restarted for
    // Play to return 0.25.
    Dialogue().StopConversation();
    ASSERT_TRUE(Start("Test/Lines"));
    runtime.StepFrames(14);
    EXPECT_EQ(CurrentId(), 2);
    runtime.Step();
    EXPECT_EQ(CurrentId(), 3);

    // Without a player the text-length timer returns.
    Dialogue().SetSequencePlayer(nullptr);
    // Entry 3 was already showing when the player was removed. It falls back to the text length
    // counted from then: 120 frames, after which the conversation ends.
    runtime.StepFrames(119);
    EXPECT_EQ(CurrentId(), 3);
    runtime.Step();
    EXPECT_FALSE(Dialogue().IsConversationActive());
}

// An actor other than the two participants is matched to an object of the same name. If there is
// none, or the database lacks the actor, the conversation's actor stands in as speaker.
TEST_F(DialogueManagerTest, OtherActorsMapToTheirObjectOrToTheConversationsActor) {
    GameObject* rt = GameObject::Create("Pak RT");
    auto* rtRecorder = rt->AddComponent<Recorder>();
    rtRecorder->label = "rt";

    ASSERT_TRUE(Start("Test/Others"));
    EXPECT_EQ(Dialogue().CurrentSubtitle()->speaker(), rt->transform());
    EXPECT_EQ(Dialogue().CurrentSubtitle()->speakerDisplayName, "Pak RT");  // the name when none is authored
    Take();
    Dialogue().Continue();
    // "Kucing" has no object: the conversation's actor speaks it, to Pak RT.
    EXPECT_EQ(Dialogue().CurrentSubtitle()->speaker(), npc->transform());
    // The listener is resolved in the same way: entry 2 addresses actor 3, "Pak RT", who does have
    // an object.
    EXPECT_EQ(Dialogue().CurrentSubtitle()->listener(), rt->transform());
    EXPECT_EQ(Dialogue().CurrentSubtitle()->speakerName, "Kucing");
    // Each notification goes to the pair of its own line: the end of entry 1 to Pak RT and the
    // player, the start of entry 2 to the NPC and Pak RT.
    EXPECT_EQ(Take(), (std::vector<std::string>{"rt:lineEnd(1)", "player:lineEnd(1)", "npc:line(2)", "rt:line(2)"}));

    Dialogue().Continue();
    Dialogue().Continue();  // actor 99 twice: reported once
    EXPECT_EQ(log.Count("Dialogue System: Actor 99 of conversation 'Test/Others' not found in database."), 1);
    EXPECT_EQ(Dialogue().CurrentSubtitle()->speaker(), npc->transform());
    EXPECT_EQ(Dialogue().CurrentSubtitle()->speakerName, "Ibu");  // the object's name
}

// Stopping from inside a line notification cuts its delivery short. The player hears lineEnd(1)
// and the end without ever hearing line(1), so a receiver must cope with an end it saw no
// beginning for.
TEST_F(DialogueManagerTest, ReceiversMayStopTheConversationFromALine) {
    int scripts = 0;
    engine::Runtime::Current().Get<engine::LuaEnvironment>().RegisterFunction("GameEventMessage", [&](const std::vector<LuaValue>&) { ++scripts; });
    // The NPC is the speaker and is notified first, so the stop comes before the player's turn.
    npcRecorder->onLine = [](const Subtitle&) { engine::Runtime::Current().Get<engine::DialogueManager>().StopConversation(); };
    // Start still returns true, although the conversation is already over when it returns.
    ASSERT_TRUE(Start("Test/Script"));
    EXPECT_FALSE(Dialogue().IsConversationActive());
    EXPECT_EQ(scripts, 0);  // the line was over before its script
    EXPECT_EQ(Take(), (std::vector<std::string>{"npc:start(Player)", "player:start(Ibu)", "npc:line(1)",
                                                "npc:lineEnd(1)", "player:lineEnd(1)", "npc:end(Player)",
                                                "player:end(Ibu)"}));
    // Runs a few frames with no conversation left, to show that stepping on after such a stop
    // works.
    runtime.StepFrames(3);
}

// With one participant left, the conversation keeps its timing, and the missing one shows up as a
// null transform.
TEST_F(DialogueManagerTest, DestroyedParticipantHearsNothingAndTheConversationGoesOn) {
    ASSERT_TRUE(Start("Test/Lines"));
    Object::Destroy(npc);
    // Destroy takes effect at the end of the frame, so one step is needed before the NPC is really
    // gone.
    runtime.Step();
    Take();
    runtime.StepSeconds(2.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"player:lineEnd(2)", "player:line(3)"}));
    EXPECT_EQ(Dialogue().CurrentSubtitle()->listener(), nullptr);
    runtime.StepSeconds(2.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"player:lineEnd(3)", "player:end(<none>)"}));
    EXPECT_FALSE(Dialogue().IsConversationActive());
}

// Both participants gone (their scene unloaded): the conversation ends in the next frame, with
// a line and the ended handlers, whether a line or the answer menu was showing; the next one
// starts as usual.
TEST_F(DialogueManagerTest, AConversationWhoseParticipantsAreBothGoneEnds) {
    // Each round destroys the fixture's participants and creates new ones, so the rounds do not
    // depend on each other.
    for (const char* title : {"Test/Lines", "Test/Menu"}) {
        int ended = 0;
        int token = Dialogue().AddConversationEndedHandler([&ended](Transform*) { ++ended; });
        ASSERT_TRUE(Start(title)) << title;
        runtime.Step();
        Object::Destroy(npc);
        Object::Destroy(player);
        runtime.Step();  // gone at the end of this frame
        EXPECT_TRUE(Dialogue().IsConversationActive()) << title;
        // The objects vanished at the end of the previous frame, so this is the first frame in
        // which the manager finds both missing.
        runtime.Step();
        EXPECT_FALSE(Dialogue().IsConversationActive()) << title;
        EXPECT_TRUE(Dialogue().CurrentResponses().empty()) << title;
        EXPECT_EQ(ended, 1) << title;
        EXPECT_TRUE(log.Contains("Dialogue System: Conversation '" + std::string(title) +
                                 "' ends: its actor and conversant are gone."));
        // The handler refers to this round's counter, which ceases to exist with the iteration, so
        // it must not stay registered.
        Dialogue().RemoveConversationEndedHandler(token);
        // Start reads these members, so they must name living objects again. The new ones carry no
        // recorders.
        npc = GameObject::Create("Ibu");
        player = GameObject::Create("Player");
        EXPECT_TRUE(Start("Test/Lines")) << title;
        runtime.Step();
        EXPECT_TRUE(Dialogue().IsConversationActive()) << title;
        Dialogue().StopConversation();
    }
}

// Started without participants (a conversation run from Lua or the console): nothing is gone.
TEST_F(DialogueManagerTest, AConversationWithoutParticipantsRunsOn) {
    // Null participants from the outset are not the same as destroyed ones: the first line runs
    // its 2 s and the menu then stays up.
    ASSERT_TRUE(Dialogue().StartConversation("Test/Menu", nullptr, nullptr));
    runtime.StepSeconds(2.0);
    EXPECT_TRUE(Dialogue().IsConversationActive());
    EXPECT_EQ(Dialogue().CurrentResponses().size(), 2u);
}

TEST_F(DialogueManagerTest, ParticipantDestroyingItselfDuringANotification) {
    // The speaker's object goes at once, while the line's delivery is still running.
    Ref<GameObject> target = npc;
    playerRecorder->onLine = [target](const Subtitle&) {
        if (GameObject* go = target.get()) Object::DestroyImmediate(go);
    };
    // A second receiver on the same object shows that the remaining receivers are still served
    // after the destruction.
    auto* second = player->AddComponent<Recorder>();
    second->label = "player2";
    ASSERT_TRUE(Start("Test/Lines"));
    Take();
    // Covers both lines at 2 s each, up to the end of the conversation.
    runtime.StepSeconds(4.0);
    EXPECT_FALSE(Dialogue().IsConversationActive());
    EXPECT_EQ(Take(), (std::vector<std::string>{"player:lineEnd(2)", "player2:lineEnd(2)", "player:line(3)",
                                                "player2:line(3)", "player:lineEnd(3)", "player2:lineEnd(3)",
                                                "player:end(<none>)", "player2:end(<none>)"}));
}

// Entry 1 has no text and links to itself, so passing through would never reach a line. The
// manager gives up, logs it and ends the conversation before Start returns, yet Start reports
// true.
TEST_F(DialogueManagerTest, PassThroughLoopIsStopped) {
    EXPECT_TRUE(Start("Test/Loop"));
    EXPECT_FALSE(Dialogue().IsConversationActive());
    EXPECT_TRUE(log.Contains("Dialogue System: Conversation 'Test/Loop' loops through entries without a line"));
}

// The panel writes the speaker's display name and the text when a line starts, and clears both
// when it ends.
TEST_F(DialogueManagerTest, SubtitlePanelShowsTheLineAndClearsIt) {
    // The fields are set by name through the registry, so the test also covers the types they
    // accept: subtitleText gets a GameObject that carries a Text, portraitName the Text component
    // itself.
    const TypeInfo* type = TypeRegistry::Instance().Find("StandardSubtitlePanel");
    ASSERT_NE(type, nullptr);
    GameObject* canvas = GameObject::Create("Canvas");
    auto* line = GameObject::Create("Line", canvas->transform())->AddComponent<Text>();
    auto* name = GameObject::Create("Name", canvas->transform())->AddComponent<Text>();
    auto* panel = canvas->AddComponent<StandardSubtitlePanel>();
    // Wired the way scene data wires it.
    ASSERT_TRUE(type->FindField("subtitleText")->set(*panel, FieldValue{ObjectValue{line->gameObject()}}));
    ASSERT_TRUE(type->FindField("portraitName")->set(*panel, FieldValue{ObjectValue{name}}));

    ASSERT_TRUE(Start("Test/Menu"));
    EXPECT_EQ(name->text(), "Ibu Sari");
    EXPECT_EQ(line->text(), "Mau apa?");
    Dialogue().Continue();  // the menu: nothing shown
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(line->text(), "");
    Dialogue().Choose(0);
    EXPECT_EQ(name->text(), "Kamu");
    EXPECT_EQ(line->text(), "Makan.");
    Dialogue().StopConversation();
    EXPECT_EQ(line->text(), "");

    // Starting with an empty text field, the disabled panel must leave it empty while a line is
    // showing.
    panel->SetEnabled(false);
    ASSERT_TRUE(Start("Test/Lines"));
    EXPECT_EQ(line->text(), "");  // a disabled panel does not listen
}

// The panel's box shows while a line does, and not between lines or around the menu.
TEST_F(DialogueManagerTest, SubtitlePanelShowsItsBoxWhileALineShows) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* box = GameObject::Create("Box", canvas->transform());
    // The component sits on the canvas, outside the box it switches, so hiding the box does not
    // deactivate the component itself.
    auto* panel = canvas->AddComponent<StandardSubtitlePanel>();
    panel->panel = box;
    // The box is created by the test without being hidden; it is checked after one frame, before
    // any conversation.
    runtime.Step();
    EXPECT_FALSE(box->activeSelf());
    ASSERT_TRUE(Start("Test/Menu"));
    EXPECT_TRUE(box->activeSelf());
    Dialogue().Continue();
    EXPECT_FALSE(box->activeSelf()) << "the menu";
    Dialogue().Choose(1);
    EXPECT_TRUE(box->activeSelf());
    Dialogue().StopConversation();
    EXPECT_FALSE(box->activeSelf());
}

// A response menu with `buttons` labelled buttons under a panel, as the house's scene has it.
struct MenuFixture {
    // These initialisers run in declaration order, and the panel and the menu need the root, so
    // the root must stay first.
    GameObject* root = GameObject::Create("Menu");
    GameObject* panel = GameObject::Create("Panel", root->transform());
    // Sits on the root rather than on the panel, so it stays active while the panel is hidden.
    StandardResponseMenu* menu = root->AddComponent<StandardResponseMenu>();
    std::vector<Button*> buttons;
    std::vector<Text*> labels;

    // Builds the given number of buttons, each with a Text on a child object as its label. Their
    // order in the menu's list is the order in which responses fill them.
    explicit MenuFixture(int count) {
        menu->panel = panel;
        for (int i = 0; i < count; ++i) {
            GameObject* b = GameObject::Create("Button" + std::to_string(i), panel->transform());
            buttons.push_back(b->AddComponent<Button>());
            labels.push_back(GameObject::Create("Label", b->transform())->AddComponent<Text>());
            menu->buttons.emplace_back(buttons.back());
        }
    }
};

// Response number i goes to button i. Surplus buttons are hidden, and a click chooses the response
// of that button.
TEST_F(DialogueManagerTest, ResponseMenuShowsOneButtonPerResponseAndAClickChoosesIt) {
    MenuFixture m(3);
    // Gives the menu a frame to hide its panel before the conversation starts.
    runtime.Step();
    EXPECT_FALSE(m.panel->activeSelf());
    ASSERT_TRUE(Start("Test/Menu"));
    runtime.Step();
    EXPECT_FALSE(m.panel->activeSelf()) << "a line, no menu yet";
    Dialogue().Continue();
    runtime.Step();  // shown from the frame after the menu came
    ASSERT_TRUE(m.menu->showing());
    EXPECT_TRUE(m.panel->activeSelf());
    EXPECT_TRUE(m.buttons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(m.buttons[1]->gameObject()->activeSelf());
    EXPECT_FALSE(m.buttons[2]->gameObject()->activeSelf()) << "the hidden response has no button";
    EXPECT_EQ(m.labels[0]->text(), "Makan.");
    EXPECT_EQ(m.labels[1]->text(), "Tidur.");
    EXPECT_EQ(m.menu->ShownButton(1), m.buttons[1]);
    // Index 2 is a real button but has no response, so the result is null rather than the hidden
    // button.
    EXPECT_EQ(m.menu->ShownButton(2), nullptr);

    std::string why;
    // Button 1 holds the second response, entry 3. The choice is made within the click: the
    // subtitle and the hidden panel are checked without another step.
    ASSERT_TRUE(m.buttons[1]->Click(&why)) << why;
    EXPECT_FALSE(m.panel->activeSelf()) << "hidden at once";
    ASSERT_NE(Dialogue().CurrentSubtitle(), nullptr);
    EXPECT_EQ(Dialogue().CurrentSubtitle()->text, "Tidur.");
    EXPECT_FALSE(m.buttons[0]->Click(&why)) << "a hidden button chooses nothing more";
    runtime.Step();
    EXPECT_FALSE(m.menu->showing());
}

// With one button for two responses, the first response is shown and the second has no button.
TEST_F(DialogueManagerTest, ResponseMenuWithTooFewButtonsShowsTheFirstResponsesAndWarns) {
    MenuFixture m(1);
    runtime.Step();
    ASSERT_TRUE(Start("Test/Menu"));
    Dialogue().Continue();
    runtime.Step();
    // A second frame with the same menu: a warning given on every frame would be counted twice.
    runtime.Step();
    EXPECT_EQ(m.labels[0]->text(), "Makan.");
    EXPECT_EQ(log.Count("the response menu has 1 buttons for 2 responses"), 1) << "once per menu";
    Dialogue().StopConversation();
    runtime.Step();
    EXPECT_FALSE(m.panel->activeSelf());
}

// A button that outlives its menu chooses nothing when clicked.
TEST_F(DialogueManagerTest, AButtonOutlivingItsResponseMenuChoosesNothing) {
    MenuFixture m(2);
    runtime.Step();
    ASSERT_TRUE(Start("Test/Menu"));
    Dialogue().Continue();
    // Removes just the menu component; the buttons and their click reactions stay.
    Object::DestroyImmediate(m.menu);
    // Button and panel are activated by hand because a hidden button refuses clicks, and the click
    // has to get through to prove anything.
    m.buttons[0]->gameObject()->SetActive(true);
    m.panel->SetActive(true);
    EXPECT_TRUE(m.buttons[0]->Click());
    EXPECT_EQ(Dialogue().CurrentResponses().size(), 2u) << "the menu is still up";
}

// Stepping a runtime advances the conversation of its own manager only, even when another runtime
// is the current one.
TEST_F(DialogueManagerTest, EachRuntimeTimesItsOwnConversation) {
    {
        Runtime second;
        // The second runtime has a manager of its own, which needs the database loaded again.
        UseTestDatabase();
        GameObject* a = GameObject::Create("A");
        GameObject* b = GameObject::Create("B");
        ASSERT_TRUE(Dialogue().StartConversation("Test/Lines", a->transform(), b->transform()));
        second.StepSeconds(2.0);
        EXPECT_EQ(CurrentId(), 3);
        // Entry 3 lasts 2 s, so it would be long over if these 5 s counted for it.
        runtime.StepSeconds(5.0);  // the older runtime times only its own lines
        EXPECT_EQ(CurrentId(), 3);
    }
    // The conversation went with its runtime; the first one never had it.
    EXPECT_FALSE(Dialogue().IsConversationActive());
    // The first runtime is current again and still has its database and participants, so a start
    // works without further setup.
    ASSERT_TRUE(Start("Test/Lines"));
    runtime.StepSeconds(2.0);
    EXPECT_EQ(CurrentId(), 3);
}

// Plays a conversation from the real content instead of the test database. It relies on the number
// of responses, the entry id and the event raised there, so editing "Rumah/Ibu" can require a
// change here.
TEST_F(DialogueManagerTest, SampleConversationRunsFromTheContentFolder) {
    Dialogue().SetDatabaseFolder(std::string(DESA_CONTENT_DIR) + "/dialogue");
    std::vector<std::string> raised;
    engine::Runtime::Current().Get<engine::LuaEnvironment>().RegisterFunction("GameEventMessage", [&](const std::vector<LuaValue>& args) {
        if (!args.empty() && std::holds_alternative<std::string>(args[0])) raised.push_back(std::get<std::string>(args[0]));
    });
    ASSERT_TRUE(Start("Rumah/Ibu"));
    // Asks the manager for the length of the line, so a change to its wording does not break the
    // timing.
    runtime.StepSeconds(Dialogue().SubtitleSeconds(Dialogue().CurrentSubtitle()->text));
    ASSERT_EQ(Dialogue().CurrentResponses().size(), 2u);
    EXPECT_TRUE(Dialogue().Choose(0));
    // Skips the player's chosen line; the entry after it is number 4, and by then the script event
    // must have been raised exactly once.
    Dialogue().Continue();
    EXPECT_EQ(CurrentId(), 4);
    EXPECT_EQ(raised, std::vector<std::string>{"PintuTerbuka"});
    Dialogue().Continue();
    EXPECT_FALSE(Dialogue().IsConversationActive());
}

}  // namespace
}  // namespace engine
