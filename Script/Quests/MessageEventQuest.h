#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"
#include "engine/events/GameEventListener.h"

namespace Script::Quests {

// Fires `OnInvoke` when a game event named `_eventName` is raised. It registers with the
// game-event bus each time it is enabled (the bus keeps one registration) and stays registered
// while disabled, until it is destroyed: a disabled one still fires.
class MessageEventQuest : public engine::Component, public engine::GameEventListener {
public:
    std::string _eventName = "MessageEventQuest";
    engine::Event OnInvoke;

    void OnEnable() override;
    void OnDestroy() override;
    void OnGameEvent(const engine::GameEvent& gameEvent) override;
};

}  // namespace Script::Quests
