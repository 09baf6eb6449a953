#pragma once

#include <string>

namespace engine {
class Object;
}

namespace Script::Quests {

// How the interaction providers tell the quest system what the player did: verb messages on
// the message bus, the sender being the calling component.
class QuestMsg {
public:
    QuestMsg() = delete;

    // Message `verb`, parameter `targetId`, no values.
    static void Verb(const engine::Object* sender, const std::string& verb, const std::string& targetId);
    static void Open(const engine::Object* sender, const std::string& targetId);
    static void Close(const engine::Object* sender, const std::string& targetId);
    // Message "Add", parameter `key`, one value: `amount` as a 32-bit integer.
    static void Add(const engine::Object* sender, const std::string& key, int amount);
};

}  // namespace Script::Quests
