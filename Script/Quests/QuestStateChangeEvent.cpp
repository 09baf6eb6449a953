/*
 * Filters the quest system's state messages and invokes a configured event on an exact match.
 * Being enabled puts the component on the message bus and being disabled takes it off; in between,
 * OnMessage compares name, id and state before it fires.
 */
#include "Script/Quests/QuestStateChangeEvent.h"

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/quest/MessageBus.h"
#include "engine/quest/QuestSystem.h"

namespace Script::Quests {

void QuestStateChangeEvent::OnEnable() {
    world().Get<engine::MessageBus>().AddListener(this, engine::QuestSystem::kStateChangedMessage);
}

void QuestStateChangeEvent::OnDisable() {
    // Find can come back empty, and then there is no bus left to unsubscribe from.
    if (auto* bus = world().Find<engine::MessageBus>()) bus->RemoveListener(this);
}

void QuestStateChangeEvent::OnMessage(const engine::MessageArgs& args) {
    if (args.message != engine::QuestSystem::kStateChangedMessage) return;
    if (args.parameter != _questName) return;
    // Both values are indexed below, so a shorter message is dropped first. The get_if tests then
    // drop a value of another type instead of throwing.
    if (args.values.size() < 2) return;
    const auto* id = std::get_if<std::string>(&args.values[0]);
    if (!id) return;
    const auto* state = std::get_if<engine::QuestState>(&args.values[1]);
    if (!state) return;
    if (*id != _questId || *state != _questState) return;
    _unityEvent.Invoke();
    engine::Log::Info("Quest '" + _questName + "' with ID '" + _questId + "' changed to state '" +
                          engine::QuestStateName(_questState) + "'.",
                      this);
}

namespace {
const engine::TypeRegistration<QuestStateChangeEvent> kQuestStateChangeEvent("QuestStateChangeEvent", [](auto& t) {
    t.Field("_questName", &QuestStateChangeEvent::_questName);
    t.Field("_questId", &QuestStateChangeEvent::_questId);
    t.Field("_questState", &QuestStateChangeEvent::_questState)
        .EnumNames({"WaitingToStart", "Active", "Successful", "Failed", "Abandoned", "Disabled"});
    t.Field("_unityEvent", &QuestStateChangeEvent::_unityEvent);
});
}  // namespace

}  // namespace Script::Quests
