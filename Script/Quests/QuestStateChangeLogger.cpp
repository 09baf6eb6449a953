/*
 * Writes quest state messages to the log as they arrive, subscribed to the bus from OnEnable to
 * OnDisable. It filters nothing, and it has no fields to configure.
 */
#include "Script/Quests/QuestStateChangeLogger.h"

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/quest/MessageBus.h"
#include "engine/quest/QuestSystem.h"

namespace Script::Quests {

void QuestStateChangeLogger::OnEnable() {
    world().Get<engine::MessageBus>().AddListener(this, engine::QuestSystem::kStateChangedMessage);
}

void QuestStateChangeLogger::OnDisable() {
    if (auto* bus = world().Find<engine::MessageBus>()) bus->RemoveListener(this);
}

void QuestStateChangeLogger::OnMessage(const engine::MessageArgs& args) {
    // The values are turned to text by MessageValueText whatever type they hold, so a quest's and
    // a node's announcement go through the same line.
    engine::Log::Info("QuestStateChangeLogger.OnMessage: " + args.message + " for quest: " + args.parameter +
                          " with id: " + engine::MessageValueText(args.Value(0)) +
                          " and state: " + engine::MessageValueText(args.Value(1)),
                      this);
}

namespace {
const engine::TypeRegistration<QuestStateChangeLogger> kQuestStateChangeLogger("QuestStateChangeLogger", [](auto&) {});
}  // namespace

}  // namespace Script::Quests
