/*
 * Turns JSON quest files into Quest values. LoadFolder hands each file's text to Parse, which
 * calls ReadQuest for each list entry; the readers below it descend through nodes, conditions and
 * actions, carrying the JSON path reached so far. Bad content throws a Fault with that path up to
 * Parse, which logs it and goes on, so a quest joins the output only after it has been read in
 * full.
 */
#include "engine/quest/QuestDefinitions.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/platform/Log.h"
#include "engine/quest/QuestActionTypes.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Thrown inside one quest's reading; caught per quest, so a fault skips that quest only.
struct Fault {
    // Where the fault lies, counted from the file's root, such as /quests/0/nodes/2/id.
    std::string path;
    std::string what;
};

// The readers call this first and rely on it to prove that the value is an object. Refusing
// unknown keys turns a misspelt optional field into an error instead of a silent default.
void CheckKeys(const Json& object, const std::string& path, std::initializer_list<const char*> allowed) {
    if (!object.is_object()) throw Fault{path, "expected an object"};
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!known) throw Fault{path + "/" + it.key(), "unknown field"};
    }
}

// `required` asks only that the key is there: a present but empty text passes, so callers that
// need content check for it themselves.
std::string Text(const Json& object, const char* key, const std::string& path, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) throw Fault{path + "/" + key, "missing"};
        return {};
    }
    if (!it->is_string()) throw Fault{path + "/" + key, "expected text"};
    return it->get<std::string>();
}

template <class State, class ParseFn>
State StateField(const Json& object, const char* key, const std::string& path, State fallback, ParseFn parse) {
    std::string name = Text(object, key, path, false);
    // A missing key and an empty text both give the fallback.
    if (name.empty()) return fallback;
    auto state = parse(name);
    if (!state) throw Fault{path + "/" + key, "unknown state '" + name + "'"};
    return *state;
}

QuestCondition ReadCondition(const Json& j, const std::string& path) {
    CheckKeys(j, path, {"message", "parameter", "count"});
    QuestCondition c;
    c.message = Text(j, "message", path, true);
    if (c.message.empty()) throw Fault{path + "/message", "must not be empty"};
    c.parameter = Text(j, "parameter", path, false);
    if (auto it = j.find("count"); it != j.end()) {
        // The range is checked as long long before narrowing to int, so 3000000000 is refused
        // rather than wrapped. A fraction such as 2.5 or a quoted "3" is refused as well.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 1000000)
            throw Fault{path + "/count", "expected a whole number from 1"};
        c.count = it->get<int>();
    }
    return c;
}

std::unique_ptr<QuestAction> ReadAction(const Json& j, const std::string& path) {
    CheckKeys(j, path, {"type", "fields"});
    std::string typeName = Text(j, "type", path, true);
    // The type must already be registered when definitions are read, or the whole quest is
    // skipped.
    const QuestActionTypes::Type* type = QuestActionTypes::Instance().Find(typeName);
    if (!type) throw Fault{path + "/type", "unknown quest action type '" + typeName + "'"};
    auto action = type->create();
    action->typeName = typeName;
    if (auto it = j.find("fields"); it != j.end()) {
        if (!it->is_object()) throw Fault{path + "/fields", "expected an object"};
        for (auto f = it->begin(); f != it->end(); ++f) {
            auto field = std::find_if(type->fields.begin(), type->fields.end(),
                                      [&](const QuestActionTypes::Field& tf) { return tf.name == f.key(); });
            if (field == type->fields.end()) throw Fault{path + "/fields/" + f.key(), "unknown field of " + typeName};
            if (!f->is_string()) throw Fault{path + "/fields/" + f.key(), "expected text"};
            // `access` returns a reference to the action's own member, so this assignment fills
            // it. It casts to the registered class, which holds because the action came from the
            // same type's `create`. Fields the definition leaves out keep the value they were
            // created with.
            field->access(*action) = f->get<std::string>();
        }
    }
    return action;
}

// Serves both quests and nodes; `parseState` decides which state names are accepted. The key is
// the state's number within its own enum, so 2 stands for "Successful" in a quest's list and for
// "True" in a node's.
template <class ParseFn>
QuestActionList ReadActions(const Json& object, const std::string& path, ParseFn parseState) {
    QuestActionList list;
    auto it = object.find("actions");
    if (it == object.end()) return list;
    std::string at = path + "/actions";
    if (!it->is_object()) throw Fault{at, "expected an object of states"};
    for (auto s = it->begin(); s != it->end(); ++s) {
        auto state = parseState(s.key());
        if (!state) throw Fault{at + "/" + s.key(), "unknown state"};
        if (!s->is_array()) throw Fault{at + "/" + s.key(), "expected a list of actions"};
        auto& actions = list[static_cast<int>(*state)];
        for (std::size_t i = 0; i < s->size(); ++i)
            actions.push_back(ReadAction((*s)[i], at + "/" + s.key() + "/" + std::to_string(i)));
    }
    return list;
}

QuestNode ReadNode(const Json& j, const std::string& path) {
    CheckKeys(j, path, {"id", "title", "state", "condition", "next", "questResult", "actions"});
    QuestNode node;
    node.id = Text(j, "id", path, true);
    if (node.id.empty()) throw Fault{path + "/id", "must not be empty"};
    node.title = Text(j, "title", path, false);
    node.state = StateField(j, "state", path, QuestNodeState::Inactive, ParseQuestNodeState);
    if (auto it = j.find("condition"); it != j.end()) node.condition = ReadCondition(*it, path + "/condition");
    if (auto it = j.find("next"); it != j.end()) {
        if (!it->is_array()) throw Fault{path + "/next", "expected a list of node ids"};
        // Only collects the ids; ReadQuest checks that they exist, once it has all the nodes.
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) throw Fault{path + "/next/" + std::to_string(i), "expected text"};
            node.next.push_back((*it)[i].get<std::string>());
        }
    }
    // Left out, the field leaves questResult unset and the node has no result for the quest;
    // present but empty, it means Successful.
    if (j.contains("questResult")) node.questResult = StateField(j, "questResult", path, QuestState::Successful, ParseQuestState);
    node.actions = ReadActions(j, path, ParseQuestNodeState);
    return node;
}

Quest ReadQuest(const Json& j, const std::string& path) {
    CheckKeys(j, path, {"id", "title", "state", "start", "nodes", "actions"});
    Quest quest;
    quest.id = Text(j, "id", path, true);
    if (quest.id.empty()) throw Fault{path + "/id", "must not be empty"};
    quest.title = Text(j, "title", path, false);
    // A quest without a title shows its id instead.
    if (quest.title.empty()) quest.title = quest.id;
    quest.state = StateField(j, "state", path, QuestState::WaitingToStart, ParseQuestState);
    if (auto it = j.find("start"); it != j.end()) quest.start = ReadCondition(*it, path + "/start");
    if (auto it = j.find("nodes"); it != j.end()) {
        if (!it->is_array()) throw Fault{path + "/nodes", "expected a list"};
        for (std::size_t i = 0; i < it->size(); ++i) {
            std::string at = path + "/nodes/" + std::to_string(i);
            QuestNode node = ReadNode((*it)[i], at);
            // Searches only the nodes read before this one, so the error points at the second of
            // two equal ids.
            if (quest.FindNode(node.id)) throw Fault{at + "/id", "node '" + node.id + "' is there twice"};
            quest.nodes.push_back(std::move(node));
        }
    }
    // Runs after all nodes are in, so that a link may point forward: node 0 may name node 1. One
    // dead link rejects the whole quest.
    for (std::size_t i = 0; i < quest.nodes.size(); ++i)
        for (std::size_t k = 0; k < quest.nodes[i].next.size(); ++k)
            if (!quest.FindNode(quest.nodes[i].next[k]))
                throw Fault{path + "/nodes/" + std::to_string(i) + "/next/" + std::to_string(k),
                            "no node '" + quest.nodes[i].next[k] + "'"};
    quest.actions = ReadActions(j, path, ParseQuestState);
    return quest;
}

}  // namespace

void QuestDefinitions::Parse(const std::string& text, const std::string& file, std::vector<Quest>& out) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const std::exception& e) {
        Log::Error("Quest System: " + file + " is not valid JSON: " + e.what());
        return;
    }
    // The checks come before operator[], which throws on a root that is an array or a number; no
    // try block covers this line.
    const Json* quests = root.is_object() && root.contains("quests") ? &root["quests"] : nullptr;
    if (!quests || !quests->is_array()) {
        Log::Error("Quest System: " + file + ": /quests: expected a list of quests");
        return;
    }
    for (std::size_t i = 0; i < quests->size(); ++i) {
        std::string path = "/quests/" + std::to_string(i);
        try {
            Quest quest = ReadQuest((*quests)[i], path);
            // `out` also holds the quests of files parsed earlier, so ids must be unique across
            // the whole folder and the first definition wins.
            bool repeated = std::any_of(out.begin(), out.end(), [&](const Quest& q) { return q.id == quest.id; });
            if (repeated) throw Fault{path + "/id", "quest '" + quest.id + "' is defined twice"};
            out.push_back(std::move(quest));
        } catch (const Fault& f) {
            // Fault does not derive from std::exception and needs its own handler. The one below
            // takes what the JSON library or an action's creation throws, and can name only the
            // quest's path.
            Log::Error("Quest System: " + file + ": " + f.path + ": " + f.what + "; quest skipped");
        } catch (const std::exception& e) {
            Log::Error("Quest System: " + file + ": " + path + ": " + e.what() + "; quest skipped");
        }
    }
}

void QuestDefinitions::LoadFolder(const std::string& folder, std::vector<Quest>& out) {
    namespace fs = std::filesystem;
    // With an error code, the check on a missing folder returns false instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Warning("Quest System: no quest folder " + folder);
        return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes the order of the quests in `out` and, when
    // a.json and b.json define the same id, makes a.json's the one that is kept.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Error("Quest System: cannot read " + path.string());
            // An unreadable file costs only its own quests.
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        Parse(text.str(), path.string(), out);
    }
}

}  // namespace engine
