/*
 * Lets a quest step raise an event on the world's game event bus, where listeners that match its
 * name, such as MessageEventQuest, can respond.
 */
#include "Script/Quests/GameEventQuestAction.h"

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/events/GameEventBus.h"
#include "engine/quest/QuestActionTypes.h"
#include "engine/quest/QuestSystem.h"

namespace Script::Quests {

std::string GameEventQuestAction::GetEditorName() const { return "GameEvent: " + _eventName; }

void GameEventQuestAction::Execute() {
    // An action without a name does nothing, and leaves no debug line either.
    if (_eventName.empty()) return;
    if (world().Get<engine::QuestSystem>().debug())
        engine::Log::Info("Quest System: GameEventQuestAction executing event: " + _eventName);
    // Only the name carries information; the other arguments are zero, false or empty.
    world().Get<engine::GameEventBus>().Raise(_eventName, 0, engine::Vector2(0, 0), engine::Vector3(0, 0, 0), false, "");
}

namespace {
const engine::QuestActionRegistration<GameEventQuestAction> kGameEventQuestAction(
    "GameEventQuestAction", {{"_eventName", &GameEventQuestAction::_eventName}});
}  // namespace

}  // namespace Script::Quests
