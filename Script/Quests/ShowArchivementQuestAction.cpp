#include "Script/Quests/ShowArchivementQuestAction.h"

#include "Script/Uis/UiManager.h"
#include "engine/quest/QuestActionTypes.h"

namespace Script::Quests {

void ShowArchivementQuestAction::Execute() { Uis::UiManager::Instance()->ShowAchievement(Tittle, Description); }

namespace {
const engine::QuestActionRegistration<ShowArchivementQuestAction> kShowArchivementQuestAction(
    "ShowArchivementQuestAction",
    {{"Tittle", &ShowArchivementQuestAction::Tittle}, {"Description", &ShowArchivementQuestAction::Description}});
}  // namespace

}  // namespace Script::Quests
