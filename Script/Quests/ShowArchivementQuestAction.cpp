#include "Script/Quests/ShowArchivementQuestAction.h"

#include "Script/Quests/IAchievementPopUp.h"
#include "engine/quest/QuestActionTypes.h"

namespace Script::Quests {

// On the level's HUD manager, found (or made, as its singleton does) in the quest system's world.
void ShowArchivementQuestAction::Execute() {
    if (IAchievementPopUp* popUp = IAchievementPopUp::Of(world())) popUp->ShowAchievement(Tittle, Description);
}

namespace {
const engine::QuestActionRegistration<ShowArchivementQuestAction> kShowArchivementQuestAction(
    "ShowArchivementQuestAction",
    {{"Tittle", &ShowArchivementQuestAction::Tittle}, {"Description", &ShowArchivementQuestAction::Description}});
}  // namespace

}  // namespace Script::Quests
