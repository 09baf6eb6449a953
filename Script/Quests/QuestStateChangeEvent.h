#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"
#include "engine/quest/MessageHandler.h"
#include "engine/quest/QuestState.h"

namespace Script::Quests {

// Fires `_unityEvent` on a "Quest State Changed" message with the parameter `_questName` and
// the values (`_questId` as plain text, `_questState`).
//
// This layout is kept on purpose, for a sender of our own that adopts it. The quest system's
// own announcements do not match it: for a whole quest they carry nothing as the first value,
// and for a node they carry the node's id as a TextField (not plain text) and a node state,
// so none of them makes this component fire.
class QuestStateChangeEvent : public engine::Component, public engine::MessageHandler {
public:
    std::string _questName;
    std::string _questId;
    engine::QuestState _questState = engine::QuestState::Abandoned;
    engine::Event _unityEvent;

    void OnEnable() override;
    void OnDisable() override;
    void OnMessage(const engine::MessageArgs& args) override;
};

}  // namespace Script::Quests
