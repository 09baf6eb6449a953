#pragma once

#include <string>

#include "engine/quest/QuestAction.h"

namespace Script::Quests {

// A quest action that shows the achievement pop-up of the level's HUD.
class ShowArchivementQuestAction : public engine::QuestAction {
public:
    void Execute() override;

    std::string Tittle = "Archivement";
    std::string Description = "Kamu menembak npc";
};

}  // namespace Script::Quests
