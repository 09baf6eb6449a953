/*
 * Ties the message bus's delivery logging for this object to the component's enabled state.
 */
#include "Script/Quests/QuestMessageSpy.h"

#include "engine/core/Runtime.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/quest/MessageBus.h"

namespace Script::Quests {

void QuestMessageSpy::OnEnable() { world().Get<engine::MessageBus>().SetDeliveryLogging(gameObject(), true); }

void QuestMessageSpy::OnDisable() {
    // The bus is looked up with a null test, so disabling also works in a world without one.
    if (auto* bus = world().Find<engine::MessageBus>()) bus->SetDeliveryLogging(gameObject(), false);
}

namespace {
const engine::TypeRegistration<QuestMessageSpy> kQuestMessageSpy("QuestMessageSpy", [](auto&) {});
}  // namespace

}  // namespace Script::Quests
