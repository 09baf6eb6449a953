/*
 * Sends quest messages on the bus of the sender's own world, which BusOf finds from the sender.
 * Open and Close are Verb with a fixed word, while Add sends directly because it also carries a
 * number. A sender outside any world gets a warning in the log and no message is sent.
 */
#include "Script/Quests/QuestMsg.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/Object.h"
#include "engine/core/platform/Log.h"
#include "engine/quest/MessageBus.h"

namespace Script::Quests {

namespace {

// The message bus of the sender's world; null (with a log line) for a sender outside any world.
engine::MessageBus* BusOf(const engine::Object* sender, const std::string& message) {
    if (engine::Runtime* world = engine::Object::WorldOf(sender)) return &world->Get<engine::MessageBus>();
    engine::Log::Warning("QuestMsg: '" + message + "' has no sender in a world; not sent.");
    return nullptr;
}

}  // namespace

void QuestMsg::Verb(const engine::Object* sender, const std::string& verb, const std::string& targetId) {
    if (auto* bus = BusOf(sender, verb)) bus->Send(sender, verb, targetId);
}

void QuestMsg::Open(const engine::Object* sender, const std::string& targetId) { Verb(sender, "Open", targetId); }

void QuestMsg::Close(const engine::Object* sender, const std::string& targetId) { Verb(sender, "Close", targetId); }

void QuestMsg::Add(const engine::Object* sender, const std::string& key, int amount) {
    // Adding 3 under the key "apple" sends "Add" with the parameter "apple" and the value 3; zero
    // and negative amounts are passed on unchanged.
    if (auto* bus = BusOf(sender, "Add")) bus->Send(sender, "Add", key, {engine::MessageValue{amount}});
}

}  // namespace Script::Quests
