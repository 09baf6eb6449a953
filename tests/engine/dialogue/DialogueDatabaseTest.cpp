/*
 * Checks how dialogue databases are read from JSON, what is kept when parts are bad, and how
 * records are then found by id, name or title. The sample tests load the game's own content, and
 * one runs its scripts through Lua to the event bus. The file tests write small databases into a
 * folder of their own, load them singly or as a folder, and compare the surviving records and the
 * logged messages. Bad input is expected to cost only the record, link or file it is in, with a
 * message that starts with the file's path.
 */
#include "engine/dialogue/DialogueDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/platform/CaptureLogSink.h"
#include "engine/dialogue/LuaEnvironment.h"
#include "engine/events/GameEventBus.h"
#include "engine/events/GameEventListener.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// This is real content, so editing its actors, conversation title, first entry or door script can
// fail the sample tests.
const std::string kSamplePath = std::string(DESA_CONTENT_DIR) + "/dialogue/rumah.json";

// Flattens the links to ids, in order, so that one comparison checks which were kept.
std::vector<int> LinkIds(const DialogueEntry& entry) {
    std::vector<int> ids;
    for (const auto& link : entry.links) ids.push_back(link.destinationEntryId);
    return ids;
}

// Counts only the Error level; messages of other levels pass unnoticed.
int ErrorCount(const CaptureLogSink& log) {
    int count = 0;
    for (const auto& entry : log.entries())
        if (entry.level == LogLevel::Error) ++count;
    return count;
}

// A fresh folder per test for the files it writes.
class DialogueDatabaseFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        folder = fs::temp_directory_path() /
                 ("desa_dialogue_" + std::to_string(::getpid()) + "_" + info->name());
        // A run that ended early may have left a folder of the same name, and folder loads would
        // pick up its files.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing, so clean-up cannot
        // fail a test.
        fs::remove_all(folder, ignored);
    }

    // Returns the path in the form the tests pass to the loader or expect in its messages. An
    // existing file of that name is replaced, and the stream is closed before the return, so the
    // file can be loaded at once.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path folder;
    CaptureLogSink log;
    DialogueDatabase database;
};

TEST(DialogueDatabaseSampleTest, RumahLoadsActorsAndTheIbuConversation) {
    CaptureLogSink log;
    DialogueDatabase database;
    ASSERT_TRUE(database.LoadFile(kSamplePath));
    EXPECT_EQ(ErrorCount(log), 0);

    const DialogueActor* player = database.FindActorByName("Player");
    const DialogueActor* ibu = database.FindActorByName("Ibu");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(ibu, nullptr);
    EXPECT_TRUE(player->isPlayer);
    EXPECT_EQ(player->displayName, "Kamu");
    EXPECT_FALSE(ibu->isPlayer);
    EXPECT_EQ(ibu->displayName, "Ibu");
    // The same address, not just equal data: both lookups lead to one record.
    EXPECT_EQ(database.FindActor(ibu->id), ibu);

    const Conversation* conversation = database.FindConversation("Rumah/Ibu");
    ASSERT_NE(conversation, nullptr);
    EXPECT_EQ(conversation->actorId, ibu->id);
    EXPECT_EQ(conversation->conversantId, player->id);

    // The start entry is Ibu's line with a menu of two player responses.
    const DialogueEntry* start = conversation->startEntry();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start, &conversation->entries.front());
    EXPECT_EQ(start->actorId, ibu->id);
    ASSERT_EQ(start->links.size(), 2u);
    // Each link must resolve within this conversation to a line the player speaks, and one with
    // text to show.
    for (const DialogueLink& link : start->links) {
        const DialogueEntry* response = conversation->entry(link.destinationEntryId);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->actorId, player->id);
        EXPECT_FALSE(response->dialogueText.empty());
    }

    int doorScripts = 0;
    // The script is compared as a whole string, so even a change of spacing in the content would
    // count as missing.
    for (const DialogueEntry& entry : conversation->entries)
        if (entry.script == "GameEventMessage(\"PintuTerbuka\")") ++doorScripts;
    EXPECT_EQ(doorScripts, 1);

    EXPECT_EQ(database.FindConversation("Rumah/Bapak"), nullptr);
    EXPECT_EQ(database.FindActor(999), nullptr);
    EXPECT_EQ(database.FindActorByName("Kamu"), nullptr);  // display names are not database names
}

TEST(DialogueDatabaseSampleTest, SampleScriptRaisesTheDoorEventThroughLuaAndTheBus) {
    struct Listener : GameEventListener {
        void OnGameEvent(const GameEvent& e) override { names.push_back(e.name); }
        std::vector<std::string> names;
    } listener;
    // Locals are destroyed in reverse order: the Lua environment, whose function refers to the
    // bus, goes before the bus, and the bus before the listener it was given.
    GameEventBus bus;
    bus.AddListener(&listener);
    LuaEnvironment lua;
    // Raises an event only for a first argument that is a string; with no argument or another type
    // it does nothing.
    lua.RegisterFunction("GameEventMessage", [&](const std::vector<LuaValue>& args) {
        if (!args.empty())
            if (const auto* name = std::get_if<std::string>(&args[0])) bus.Raise(*name);
    });
    DialogueDatabase database;
    ASSERT_TRUE(database.LoadFile(kSamplePath));
    const Conversation* conversation = database.FindConversation("Rumah/Ibu");
    ASSERT_NE(conversation, nullptr);

    // Goes through the whole list instead of following links, so both branches of the menu are
    // covered. The conditions must hold in a fresh environment with no variables set.
    for (const DialogueEntry& entry : conversation->entries) {
        EXPECT_TRUE(lua.Evaluate(entry.condition));
        if (!entry.script.empty()) {
            EXPECT_TRUE(lua.Run(entry.script));
        }
    }

    // Comparing the whole list also shows that the event was raised exactly once.
    EXPECT_EQ(listener.names, std::vector<std::string>{"PintuTerbuka"});
}

TEST(DialogueDatabaseSampleTest, ContentFolderLoads) {
    CaptureLogSink log;
    DialogueDatabase database;
    // A lower bound, so adding content files does not break the test, while an error logged for
    // one of them still does.
    EXPECT_GE(database.LoadFolder(std::string(DESA_CONTENT_DIR) + "/dialogue"), 1);
    EXPECT_NE(database.FindConversation("Rumah/Ibu"), nullptr);
    EXPECT_EQ(ErrorCount(log), 0);
}

// Every case holds one bad record beside a good actor (id 1) and a good conversation
// ("Good"); the bad record is logged with the file and its JSON path, the good ones load.
TEST_F(DialogueDatabaseFilesTest, MalformedRecordsAreLoggedWithTheirPathAndSkipped) {
    // The good records come first and take index 0, which is why the expected paths name index 1
    // for the bad ones.
    const std::string goodActor = R"({"id": 1, "name": "Player", "isPlayer": true})";
    const std::string goodConversation =
        R"({"id": 1, "title": "Good", "actorId": 1, "conversantId": 1, "entries": [{"id": 1}]})";
    struct Case {
        const char* name;
        std::string actors;         // extra actors after the good one
        std::string conversations;  // extra conversations after the good one
        const char* expectedLog;
        // Two are expected where the first entry has no id: its conversation is reported as well,
        // even though a sound entry follows it.
        int errors = 1;
    };
    // The extra text begins with a comma because it is pasted behind the good record: ", 5" makes
    // the actors list hold the good actor and then the number 5. The id 4294967296 is 2 to the
    // power of 32, which does not fit a 32-bit int and would become 0 if it were simply cut down.
    const std::vector<Case> cases = {
        {"actor_not_object", R"(, 5)", "", "/actors/1: expected an actor object"},
        {"actor_without_name", R"(, {"id": 2})", "", "/actors/1: missing \"name\""},
        {"actor_empty_name", R"(, {"id": 2, "name": ""})", "", "/actors/1/name: an actor needs a name"},
        {"actor_id_text", R"(, {"id": "2", "name": "Ibu"})", "", "/actors/1/id: expected an integer"},
        {"actor_id_fraction", R"(, {"id": 2.5, "name": "Ibu"})", "", "/actors/1/id: expected an integer"},
        {"actor_id_too_large", R"(, {"id": 4294967296, "name": "Ibu"})", "", "/actors/1/id: expected an integer"},
        {"actor_is_player_text", R"(, {"id": 2, "name": "Ibu", "isPlayer": "no"})", "",
         "/actors/1/isPlayer: expected true or false"},
        {"actor_duplicate_id", R"(, {"id": 1, "name": "Ibu"})", "", "/actors/1/id: duplicate actor id 1"},
        {"conversation_not_object", "", R"(, [])", "/conversations/1: expected a conversation object"},
        {"conversation_without_title", "", R"(, {"id": 2, "actorId": 1, "conversantId": 1, "entries": [{"id": 1}]})",
         "/conversations/1: missing \"title\""},
        {"conversation_without_actor", "", R"(, {"id": 2, "title": "B", "conversantId": 1, "entries": [{"id": 1}]})",
         "/conversations/1: missing \"actorId\""},
        {"conversation_without_entries", "", R"(, {"id": 2, "title": "B", "actorId": 1, "conversantId": 1})",
         "/conversations/1/entries: expected a non-empty list of entries"},
        {"conversation_empty_entries", "", R"(, {"id": 2, "title": "B", "actorId": 1, "conversantId": 1, "entries": []})",
         "/conversations/1/entries: expected a non-empty list of entries"},
        {"conversation_duplicate_id", "",
         R"(, {"id": 1, "title": "B", "actorId": 1, "conversantId": 1, "entries": [{"id": 1}]})",
         "/conversations/1/id: duplicate conversation id 1"},
        {"conversation_duplicate_title", "",
         R"(, {"id": 2, "title": "Good", "actorId": 1, "conversantId": 1, "entries": [{"id": 1}]})",
         "/conversations/1/title: duplicate conversation title 'Good'"},
        {"start_entry_malformed", "",
         R"(, {"id": 2, "title": "B", "actorId": 1, "conversantId": 1, "entries": [{"dialogueText": "x"}, {"id": 2}]})",
         "/conversations/1: the start entry is malformed", 2},
        {"entry_text_number", "",
         R"(, {"id": 2, "title": "B", "actorId": 1, "conversantId": 1, "entries": [{"id": 1}, {"id": 2, "dialogueText": 7}]})",
         "/conversations/1/entries/1/dialogueText: expected a string"},
        {"entry_duplicate_id", "",
         R"(, {"id": 2, "title": "B", "actorId": 1, "conversantId": 1, "entries": [{"id": 1}, {"id": 1}]})",
         "/conversations/1/entries/1/id: duplicate entry id 1"},
        {"link_not_id", "",
         R"(, {"id": 2, "title": "B", "actorId": 1, "conversantId": 1, "entries": [{"id": 1, "links": ["x"]}]})",
         "/conversations/1/entries/0/links/0: expected an entry id"},
        {"links_not_list", "",
         R"(, {"id": 2, "title": "B", "actorId": 1, "conversantId": 1, "entries": [{"id": 1, "links": 2}]})",
         "/conversations/1/entries/0/links: expected a list of entry ids"},
        {"dangling_link", "",
         R"(, {"id": 2, "title": "B", "actorId": 1, "conversantId": 1, "entries": [{"id": 1}, {"id": 2, "links": [99]}]})",
         "/conversations/1/entries/1/links/0: no entry 99"},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, since the rows share the same checks.
        SCOPED_TRACE(c.name);
        // The log belongs to the fixture and would otherwise carry the errors of earlier rows into
        // the count.
        log.Clear();
        // A new database for each row: the good records have the same ids every time and would be
        // refused as duplicates in a shared one.
        DialogueDatabase db;
        const std::string path = Write(std::string(c.name) + ".json",
                                       "{\"actors\": [" + goodActor + c.actors + "], \"conversations\": [" +
                                           goodConversation + c.conversations + "]}");

        // Bad records do not make the load fail; the result is about the file as a whole.
        EXPECT_TRUE(db.LoadFile(path));

        // The exact count also catches a second, unwanted message about the same mistake.
        EXPECT_EQ(ErrorCount(log), c.errors);
        EXPECT_TRUE(log.Contains(path + ": " + c.expectedLog)) << (log.entries().empty() ? "" : log.entries()[0].message);
        ASSERT_NE(db.FindActor(1), nullptr);
        EXPECT_EQ(db.FindActor(1)->name, "Player");
        ASSERT_NE(db.FindConversation("Good"), nullptr);
        EXPECT_EQ(db.FindConversation("Good")->id, 1);
    }
}

TEST_F(DialogueDatabaseFilesTest, BadEntriesAndLinksAreDroppedWhileTheirConversationLoads) {
    // The json delimiter is needed because "Paid()" contains a parenthesis followed by a quote.
    // The file has no actors section, so the conversation must load although its actor ids match
    // no actor.
    const std::string path = Write("links.json", R"json({"conversations": [{
        "id": 3, "title": "Pasar/Pedagang", "actorId": 2, "conversantId": 1,
        "entries": [
            {"id": 10, "dialogueText": "Mau beli apa?", "links": [11, 99, "x", 12]},
            {"id": 11, "actorId": 1, "conversantId": 2, "dialogueText": "Garam.", "links": [12]},
            {"id": 12, "dialogueText": 5},
            {"id": 13, "dialogueText": "Terima kasih.", "condition": "Variable['Paid']", "script": "Paid()"}
        ]}]})json");

    ASSERT_TRUE(database.LoadFile(path));

    const Conversation* conversation = database.FindConversation("Pasar/Pedagang");
    ASSERT_NE(conversation, nullptr);
    // Four entries are listed, and only 12, whose text is a number, is skipped.
    ASSERT_EQ(conversation->entries.size(), 3u);
    EXPECT_EQ(conversation->startEntry()->id, 10);
    EXPECT_EQ(LinkIds(*conversation->entry(10)), std::vector<int>{11});  // 99, "x" and the skipped 12 dropped
    // Its only link went to the skipped entry 12, so the entry stays but leads nowhere.
    EXPECT_TRUE(conversation->entry(11)->links.empty());
    EXPECT_EQ(conversation->entry(12), nullptr);
    // The link indexes in these messages are positions in the file: 99 is at 1, "x" at 2 and 12 at
    // 3, whatever was dropped before them.
    EXPECT_TRUE(log.Contains(path + ": /conversations/0/entries/0/links/1: no entry 99"));
    EXPECT_TRUE(log.Contains(path + ": /conversations/0/entries/0/links/2: expected an entry id"));
    // Entry 12 is in the file but was not kept, so links have to be checked against the entries
    // that survived. Entry 10 comes before 12, which means that this cannot be settled while entry
    // 10 is being read.
    EXPECT_TRUE(log.Contains(path + ": /conversations/0/entries/0/links/3: no entry 12"));
    EXPECT_TRUE(log.Contains(path + ": /conversations/0/entries/1/links/0: no entry 12"));
    EXPECT_TRUE(log.Contains(path + ": /conversations/0/entries/2/dialogueText: expected a string"));

    // Unset speaker and listener come from the conversation; texts are kept as authored.
    const DialogueEntry* last = conversation->entry(13);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->actorId, 2);
    EXPECT_EQ(last->conversantId, 1);
    EXPECT_EQ(last->condition, "Variable['Paid']");
    EXPECT_EQ(last->script, "Paid()");
    // Entry 11 sets both ids itself, the reverse of the conversation's, and they are not
    // overwritten.
    EXPECT_EQ(conversation->entry(11)->actorId, 1);
    EXPECT_EQ(conversation->entry(11)->conversantId, 2);
}

TEST_F(DialogueDatabaseFilesTest, StartEntryIsTheFirstListedWhateverItsId) {
    // Entry 5 is listed first but has the higher id and links to entry 1, so choosing the lowest
    // id would give the wrong start.
    Write("order.json", R"({
        "actors": [{"id": 4, "name": "Pak RT"}],
        "conversations": [{"id": 1, "title": "Balai", "actorId": 4, "conversantId": 1,
                           "entries": [{"id": 5, "links": [1]}, {"id": 1}]}]})");

    ASSERT_EQ(database.LoadFolder(folder.string()), 1);

    const Conversation* conversation = database.FindConversation("Balai");
    ASSERT_NE(conversation, nullptr);
    EXPECT_EQ(conversation->startEntry()->id, 5);
    EXPECT_EQ(database.FindActor(4)->displayName, "Pak RT");  // defaults to the database name
}

TEST_F(DialogueDatabaseFilesTest, MalformedFilesAreLoggedWithTheirPathAndTheOthersLoad) {
    const std::string syntax = Write("a_syntax.json", R"({"conversations": [)");
    const std::string array = Write("b_array.json", R"([1, 2])");
    // An empty file counts as malformed JSON, not as a database without records.
    const std::string empty = Write("c_empty.json", "");
    // Valid JSON with an object at the top, but neither section is a list. Each section is
    // reported on its own and the file still counts as loaded.
    const std::string sections = Write("d_sections.json", R"({"actors": 3, "conversations": {}})");
    Write("e_good.json", R"({"actors": [{"id": 1, "name": "Player"}],
        "conversations": [{"id": 1, "title": "Good", "actorId": 1, "conversantId": 1, "entries": [{"id": 1}]}]})");
    // Has another extension, so the folder load must pass over it without a message.
    Write("f_notes.txt", "not a database");

    EXPECT_EQ(database.LoadFolder(folder.string()), 2);  // d_sections parses, only its sections are bad

    EXPECT_TRUE(log.Contains(syntax + ": malformed JSON"));
    EXPECT_TRUE(log.Contains(array + ": expected a JSON object"));
    EXPECT_TRUE(log.Contains(empty + ": malformed JSON"));
    EXPECT_TRUE(log.Contains(sections + ": /actors: expected a list of actors"));
    EXPECT_TRUE(log.Contains(sections + ": /conversations: expected a list of conversations"));
    EXPECT_FALSE(log.Contains("f_notes.txt"));
    // One each for the broken, the array and the empty file, and two for the file with bad
    // sections.
    EXPECT_EQ(ErrorCount(log), 5);
    EXPECT_NE(database.FindConversation("Good"), nullptr);
    EXPECT_NE(database.FindActor(1), nullptr);
}

TEST_F(DialogueDatabaseFilesTest, FilesLoadInNameOrderAndLaterDuplicatesAcrossFilesAreSkipped) {
    // Written out of order: the folder load sorts by name, so "1_first" wins.
    const std::string second = Write("2_second.json", R"({"actors": [{"id": 1, "name": "Ibu"}],
        "conversations": [{"id": 1, "title": "Second", "actorId": 1, "conversantId": 1, "entries": [{"id": 1}]}]})");
    Write("1_first.json", R"({"actors": [{"id": 1, "name": "Player"}],
        "conversations": [{"id": 1, "title": "First", "actorId": 1, "conversantId": 1, "entries": [{"id": 1}]}]})");

    // The result counts files, not records: the second file is included although nothing in it was
    // kept.
    EXPECT_EQ(database.LoadFolder(folder.string()), 2);

    EXPECT_EQ(database.FindActor(1)->name, "Player");
    EXPECT_NE(database.FindConversation("First"), nullptr);
    // Its title is not taken, so the conversation was refused for its id alone.
    EXPECT_EQ(database.FindConversation("Second"), nullptr);
    // The message names the later file, which shows that the first one loaded keeps the id.
    EXPECT_TRUE(log.Contains(second + ": /actors/0/id: duplicate actor id 1"));
    EXPECT_TRUE(log.Contains(second + ": /conversations/0/id: duplicate conversation id 1"));
}

TEST_F(DialogueDatabaseFilesTest, LookupsStayValidWhileMoreFilesLoad) {
    Write("a.json", R"({"conversations": [{"id": 1, "title": "A", "actorId": 1, "conversantId": 1, "entries": [{"id": 1}]}]})");
    ASSERT_EQ(database.LoadFolder(folder.string()), 1);
    // Callers may hold such a pointer, so the database must store conversations where growth does
    // not move them. In a plain vector of conversations, a reallocation would leave it dangling.
    const Conversation* first = database.FindConversation("A");
    ASSERT_NE(first, nullptr);

    // Adds 198 conversations, ids 2 to 199, with ids and titles that do not clash, so none is
    // refused and the storage really grows.
    for (int i = 2; i < 200; ++i) {
        // Rewrites one file again and again, so loading a path a second time must read its new
        // content.
        const std::string path = Write("more.json", "{\"conversations\": [{\"id\": " + std::to_string(i) +
                                                        ", \"title\": \"C" + std::to_string(i) +
                                                        "\", \"actorId\": 1, \"conversantId\": 1, \"entries\": [{\"id\": 1}]}]}");
        ASSERT_TRUE(database.LoadFile(path));
    }

    EXPECT_EQ(database.FindConversation("A"), first);
    // Reads through the old pointer, so the record itself must be intact, not just its address.
    EXPECT_EQ(first->title, "A");
}

TEST_F(DialogueDatabaseFilesTest, MissingFileOrFolderIsLogged) {
    // SetUp has just created the folder empty, so neither path below it can exist.
    const std::string missingFile = (folder / "nope.json").string();
    const std::string missingFolder = (folder / "nope").string();

    EXPECT_FALSE(database.LoadFile(missingFile));
    // A folder that cannot be read gives 0 files and a message.
    EXPECT_EQ(database.LoadFolder(missingFolder), 0);

    EXPECT_TRUE(log.Contains(missingFile + ": cannot open"));
    EXPECT_TRUE(log.Contains(missingFolder + ": cannot read the dialogue database folder"));
}

}  // namespace
}  // namespace engine
