/*
 * Turns JSON files into the actors and conversations that the dialogue system looks up, keeping
 * the records that are well formed. LoadFolder collects and sorts paths and hands each to
 * LoadFile, which parses the whole file before a RecordReader turns its values into records. The
 * reader checks a record on its own; LoadFile then checks it against those already stored, so the
 * first record with an id or title wins. Records are only appended to two deques, whose push_back
 * leaves existing elements in place, and this keeps handed-out pointers valid while more files
 * load.
 */
#include "engine/dialogue/DialogueDatabase.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/platform/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Reads records out of one file's JSON and reports problems as "<file>: <JSON path>: <what>".
class RecordReader {
public:
    explicit RecordReader(std::string file) : file_(std::move(file)) {}

    void Fail(const std::string& pointer, const std::string& what) const {
        Log::Error(file_ + ": " + pointer + ": " + what);
    }

    // Accepts whole numbers that fit an int and leaves `out` alone otherwise. The parser stores
    // non-negative integers as unsigned and negative ones as signed, hence two range checks:
    // 2147483648 fails the first, -2147483649 the second. A number written as 3.0 is a float to
    // the parser and is refused as well.
    static bool ToInt(const Json& value, int& out) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(INT_MAX)) return false;
            out = static_cast<int>(number);
            return true;
        }
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number < INT_MIN || number > INT_MAX) return false;
            out = static_cast<int>(number);
            return true;
        }
        return false;
    }

    // The Read* helpers leave `out` alone when an optional field is absent, and log and
    // return false when a field is missing although required or has the wrong type.
    bool ReadInt(const Json& object, const char* key, const std::string& pointer, bool required, int& out) const {
        auto it = object.find(key);
        if (it == object.end()) return Missing(pointer, key, required);
        if (!ToInt(*it, out)) {
            Fail(pointer + "/" + key, "expected an integer");
            return false;
        }
        return true;
    }

    bool ReadString(const Json& object, const char* key, const std::string& pointer, bool required,
                    std::string& out) const {
        auto it = object.find(key);
        if (it == object.end()) return Missing(pointer, key, required);
        if (!it->is_string()) {
            Fail(pointer + "/" + key, "expected a string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    bool ReadBool(const Json& object, const char* key, const std::string& pointer, bool& out) const {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_boolean()) {
            Fail(pointer + "/" + key, "expected true or false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    std::optional<DialogueActor> ReadActor(const Json& value, const std::string& pointer) const {
        if (!value.is_object()) {
            Fail(pointer, "expected an actor object");
            return std::nullopt;
        }
        DialogueActor actor;
        bool ok = ReadInt(value, "id", pointer, true, actor.id);
        // The read stands left of `&& ok` so that it runs even after a failure: an actor with a
        // bad id and a bad name gets both reported in one load. With the operands swapped, the
        // first failure would hide the rest.
        ok = ReadString(value, "name", pointer, true, actor.name) && ok;
        ok = ReadString(value, "displayName", pointer, false, actor.displayName) && ok;
        ok = ReadBool(value, "isPlayer", pointer, actor.isPlayer) && ok;
        if (!ok) return std::nullopt;
        if (actor.name.empty()) {
            Fail(pointer + "/name", "an actor needs a name");
            return std::nullopt;
        }
        // Tests for the key, not for an empty string: a displayName authored as "" stays empty,
        // and only a missing one takes the name.
        if (value.find("displayName") == value.end()) actor.displayName = actor.name;
        return actor;
    }

    // Works in two passes: first the entries, with their links only noted, then the links. Nothing
    // reaches the database from here, so returning nullopt drops the conversation as a whole.
    std::optional<Conversation> ReadConversation(const Json& value, const std::string& pointer) const {
        if (!value.is_object()) {
            Fail(pointer, "expected a conversation object");
            return std::nullopt;
        }
        Conversation conversation;
        bool ok = ReadInt(value, "id", pointer, true, conversation.id);
        ok = ReadString(value, "title", pointer, true, conversation.title) && ok;
        ok = ReadInt(value, "actorId", pointer, true, conversation.actorId) && ok;
        ok = ReadInt(value, "conversantId", pointer, true, conversation.conversantId) && ok;
        if (!ok) return std::nullopt;
        if (conversation.title.empty()) {
            Fail(pointer + "/title", "a conversation needs a title");
            return std::nullopt;
        }
        auto entries = value.find("entries");
        // An empty list is refused too, so startEntry() is non-null for a conversation returned
        // from here.
        if (entries == value.end() || !entries->is_array() || entries->empty()) {
            Fail(pointer + "/entries", "expected a non-empty list of entries");
            return std::nullopt;
        }

        // Links are checked once every entry is known; remember where each one was authored.
        struct PendingLink {
            // Counts kept entries, not authored ones: if the second of three entries is skipped,
            // the third is stored at index 1 and its links carry entryIndex 1, while their pointer
            // still says /entries/2.
            std::size_t entryIndex;  // into conversation.entries
            std::string pointer;
            int destination;
        };
        std::vector<PendingLink> links;
        std::unordered_set<int> ids;  // of the entries kept so far

        for (std::size_t i = 0; i < entries->size(); ++i) {
            const std::string entryPointer = pointer + "/entries/" + std::to_string(i);
            std::optional<DialogueEntry> entry = ReadEntry((*entries)[i], entryPointer, conversation);
            // The earlier entry keeps the id, and links naming that id lead to it. The skipped
            // entry's own links are never read.
            if (entry && ids.count(entry->id) != 0) {
                Fail(entryPointer + "/id", "duplicate entry id " + std::to_string(entry->id) + "; entry skipped");
                entry.reset();
            }
            if (!entry) {
                // The start entry is whichever stands first in the list, so skipping just this one
                // would turn the next entry into the start.
                if (i == 0) {
                    Fail(pointer, "the start entry is malformed; conversation '" + conversation.title + "' skipped");
                    return std::nullopt;
                }
                continue;
            }
            const Json& entryJson = (*entries)[i];
            auto entryLinks = entryJson.find("links");
            if (entryLinks != entryJson.end()) {
                if (!entryLinks->is_array()) {
                    Fail(entryPointer + "/links", "expected a list of entry ids; links dropped");
                } else {
                    for (std::size_t k = 0; k < entryLinks->size(); ++k) {
                        const std::string linkPointer = entryPointer + "/links/" + std::to_string(k);
                        int destination = 0;
                        if (!ToInt((*entryLinks)[k], destination)) {
                            Fail(linkPointer, "expected an entry id; link dropped");
                            continue;
                        }
                        // The entry is pushed after this loop, so the current size is the index it
                        // will get.
                        links.push_back({conversation.entries.size(), linkPointer, destination});
                    }
                }
            }
            ids.insert(entry->id);
            conversation.entries.push_back(std::move(*entry));
        }

        // By now all kept ids are known, so a link may point forward, back or to its own entry. If
        // entry 1 has links [2, 9] and no entry 9 was kept, only the link to 2 remains. Surviving
        // links keep their authored order, which matters to DialogueManager::FollowLinks, as it
        // takes the first non-player entry that fits.
        for (const PendingLink& link : links) {
            if (ids.count(link.destination) == 0) {
                Fail(link.pointer, "no entry " + std::to_string(link.destination) + "; link dropped");
                continue;
            }
            conversation.entries[link.entryIndex].links.push_back(DialogueLink{link.destination});
        }
        return conversation;
    }

private:
    bool Missing(const std::string& pointer, const char* key, bool required) const {
        if (!required) return true;
        Fail(pointer, std::string("missing \"") + key + "\"");
        return false;
    }

    // The conversation's actor and conversant are filled in first, and the optional reads
    // overwrite them only where the entry names its own. Links are left to ReadConversation, which
    // reads them once it has accepted the entry.
    std::optional<DialogueEntry> ReadEntry(const Json& value, const std::string& pointer,
                                           const Conversation& conversation) const {
        if (!value.is_object()) {
            Fail(pointer, "expected an entry object");
            return std::nullopt;
        }
        DialogueEntry entry;
        entry.actorId = conversation.actorId;
        entry.conversantId = conversation.conversantId;
        bool ok = ReadInt(value, "id", pointer, true, entry.id);
        ok = ReadInt(value, "actorId", pointer, false, entry.actorId) && ok;
        ok = ReadInt(value, "conversantId", pointer, false, entry.conversantId) && ok;
        ok = ReadString(value, "dialogueText", pointer, false, entry.dialogueText) && ok;
        ok = ReadString(value, "sequence", pointer, false, entry.sequence) && ok;
        ok = ReadString(value, "script", pointer, false, entry.script) && ok;
        ok = ReadString(value, "condition", pointer, false, entry.condition) && ok;
        if (!ok) return std::nullopt;
        return entry;
    }

    std::string file_;
};

}  // namespace

// The whole file is parsed before the lists are touched, so one that cannot be parsed adds
// nothing. Actor ids used by conversations are not checked against the actors here; the dialogue
// manager warns about an unknown one when a line uses it.
bool DialogueDatabase::LoadFile(std::string_view path) {
    const std::string file(path);
    try {
        std::ifstream stream(std::filesystem::path(file), std::ios::binary);
        if (!stream) {
            Log::Error(file + ": cannot open the dialogue database file");
            return false;
        }
        std::ostringstream text;
        text << stream.rdbuf();
        if (stream.bad()) {
            Log::Error(file + ": cannot read the dialogue database file");
            return false;
        }

        Json root;
        try {
            // An empty file ends in the catch below as well, since empty text is not valid JSON.
            root = Json::parse(text.str());
        } catch (const Json::exception& e) {
            Log::Error(file + ": malformed JSON, file skipped: " + e.what());
            return false;
        }
        if (!root.is_object()) {
            Log::Error(file + ": expected a JSON object with \"actors\" and \"conversations\", file skipped");
            return false;
        }

        RecordReader reader(file);

        auto actors = root.find("actors");
        // Both lists are optional: an absent key is passed over in silence, while one of the wrong
        // type is logged and the other list is still read.
        if (actors != root.end()) {
            if (!actors->is_array()) {
                reader.Fail("/actors", "expected a list of actors");
            } else {
                for (std::size_t i = 0; i < actors->size(); ++i) {
                    const std::string pointer = "/actors/" + std::to_string(i);
                    std::optional<DialogueActor> actor = reader.ReadActor((*actors)[i], pointer);
                    if (!actor) continue;
                    // Covers actors of earlier files and of this one alike, because each accepted
                    // record is stored at once.
                    if (FindActor(actor->id) != nullptr) {
                        reader.Fail(pointer + "/id", "duplicate actor id " + std::to_string(actor->id) +
                                                         "; actor '" + actor->name + "' skipped");
                        continue;
                    }
                    actors_.push_back(std::move(*actor));
                }
            }
        }

        auto conversations = root.find("conversations");
        if (conversations != root.end()) {
            if (!conversations->is_array()) {
                reader.Fail("/conversations", "expected a list of conversations");
            } else {
                for (std::size_t i = 0; i < conversations->size(); ++i) {
                    const std::string pointer = "/conversations/" + std::to_string(i);
                    std::optional<Conversation> conversation = reader.ReadConversation((*conversations)[i], pointer);
                    if (!conversation) continue;
                    // Ids and titles must both be unique. FindConversation returns the first
                    // match, so a second conversation under the same title could never be reached
                    // through it.
                    const bool duplicateId =
                        std::any_of(conversations_.begin(), conversations_.end(),
                                    [&](const Conversation& known) { return known.id == conversation->id; });
                    if (duplicateId) {
                        reader.Fail(pointer + "/id", "duplicate conversation id " + std::to_string(conversation->id) +
                                                         "; conversation '" + conversation->title + "' skipped");
                        continue;
                    }
                    if (FindConversation(conversation->title) != nullptr) {
                        reader.Fail(pointer + "/title",
                                    "duplicate conversation title '" + conversation->title + "'; conversation skipped");
                        continue;
                    }
                    conversations_.push_back(std::move(*conversation));
                }
            }
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error(file + ": cannot load the dialogue database file: " + e.what());
        return false;
    }
}

int DialogueDatabase::LoadFolder(std::string_view directory) {
    namespace fs = std::filesystem;
    const std::string folder(directory);
    std::vector<std::string> files;
    try {
        // With an error_code, a missing folder becomes a logged result of 0 instead of an
        // exception.
        std::error_code error;
        fs::directory_iterator it(fs::path(folder), error);
        if (error) {
            Log::Error(folder + ": cannot read the dialogue database folder: " + error.message());
            return 0;
        }
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error) {
                Log::Error(folder + ": cannot read the dialogue database folder: " + error.message());
                break;
            }
            std::error_code typeError;
            // An entry whose type cannot be read counts as not regular and is passed over, as is a
            // subfolder whose name ends in .json.
            if (!it->is_regular_file(typeError) || it->path().extension() != ".json") continue;
            files.push_back(it->path().string());
        }
    } catch (const std::exception& e) {
        Log::Error(folder + ": cannot read the dialogue database folder: " + e.what());
    }
    // Directory iteration has no specified order, and the first file loaded wins on duplicate ids,
    // so sorting makes the outcome repeatable. Names compare character by character: 10.json loads
    // before 2.json.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files)
        if (LoadFile(file)) ++loaded;
    return loaded;
}

const Conversation* DialogueDatabase::FindConversation(std::string_view title) const {
    for (const auto& conversation : conversations_)
        if (conversation.title == title) return &conversation;
    return nullptr;
}

const DialogueActor* DialogueDatabase::FindActor(int id) const {
    for (const auto& actor : actors_)
        if (actor.id == id) return &actor;
    return nullptr;
}

// Names, unlike ids, are not checked for duplicates on load; of several actors with this name the
// first one loaded is returned.
const DialogueActor* DialogueDatabase::FindActorByName(std::string_view name) const {
    for (const auto& actor : actors_)
        if (actor.name == name) return &actor;
    return nullptr;
}

}  // namespace engine
