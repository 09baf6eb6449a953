#include "Script/Quests/QuestMsg.h"

#include "engine/core/Runtime.h"
#include "engine/quest/MessageBus.h"

namespace Script::Quests {

void QuestMsg::Verb(const engine::Object* sender, const std::string& verb, const std::string& targetId) {
    engine::Runtime::Current().Get<engine::MessageBus>().Send(sender, verb, targetId);
}

void QuestMsg::Open(const engine::Object* sender, const std::string& targetId) { Verb(sender, "Open", targetId); }

void QuestMsg::Close(const engine::Object* sender, const std::string& targetId) { Verb(sender, "Close", targetId); }

void QuestMsg::Add(const engine::Object* sender, const std::string& key, int amount) {
    engine::Runtime::Current().Get<engine::MessageBus>().Send(sender, "Add", key, {engine::MessageValue{amount}});
}

}  // namespace Script::Quests
