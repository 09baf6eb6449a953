#pragma once

#include "engine/core/object/Component.h"
#include "engine/quest/MessageHandler.h"

namespace Script::Quests {

// Logs every "Quest State Changed" message while enabled: the quest, the first value (a node's
// id, or empty for the whole quest) and the second (the state).
class QuestStateChangeLogger : public engine::Component, public engine::MessageHandler {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnMessage(const engine::MessageArgs& args) override;
};

}  // namespace Script::Quests
