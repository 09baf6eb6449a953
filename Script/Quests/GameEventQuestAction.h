#pragma once

#include <string>

#include "engine/quest/QuestAction.h"

namespace Script::Quests {

// A quest action that raises a named game event.
class GameEventQuestAction : public engine::QuestAction {
public:
    std::string GetEditorName() const override;
    void Execute() override;

    std::string _eventName = "GameEventQuestAction";
};

}  // namespace Script::Quests
