/*
 * Bridges the game event bus to `OnInvoke`: enabling subscribes the component, and the name
 * comparison in the callback decides which events fire it.
 */
#include "Script/Quests/MessageEventQuest.h"

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/events/GameEvent.h"
#include "engine/events/GameEventBus.h"

namespace Script::Quests {

void MessageEventQuest::OnEnable() {
    // With an empty name the component is not registered, and the error is logged at each
    // enabling.
    if (_eventName.empty()) {
        engine::Log::Error("MessageEventQuest: _eventName tidak boleh kosong", this);
        return;
    }
    world().Get<engine::GameEventBus>().AddListener(this);
}

void MessageEventQuest::OnDestroy() {
    // Find() with a null test allows for a world that has no bus.
    if (auto* bus = world().Find<engine::GameEventBus>()) bus->RemoveListener(this);
}

void MessageEventQuest::OnGameEvent(const engine::GameEvent& gameEvent) {
    // The match is exact, including case, and the event's values are not passed on.
    if (gameEvent.name == _eventName) OnInvoke.Invoke();
}

namespace {
const engine::TypeRegistration<MessageEventQuest> kMessageEventQuest("MessageEventQuest", [](auto& t) {
    t.Field("_eventName", &MessageEventQuest::_eventName);
    t.Field("OnInvoke", &MessageEventQuest::OnInvoke);
});
}  // namespace

}  // namespace Script::Quests
