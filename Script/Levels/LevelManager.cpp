/*
 * Keeps the player reference, lets Lua scripts raise game events and records the current scene as
 * progress. OnEnable and OnDisable add and remove the Lua function, which forwards to
 * GameEventMessage. Start only launches LevelStart, which waits for the end of the frame before it
 * touches GameManager, the save store and the ads service.
 */
#include "Script/Levels/LevelManager.h"

#include "Script/Game/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/dialogue/LuaEnvironment.h"
#include "engine/events/GameEventBus.h"
#include "engine/math/FloatText.h"
#include "engine/services/AdsService.h"

namespace Script::Levels {

// Without a player this logs on each call and still returns null, so callers must check the result
// as Npc::Start does.
engine::GameObject* LevelManager::Player() const {
    engine::GameObject* player = _player.get();
    if (!player) engine::Log::Error("Player object is not assigned in LevelManager.", this);
    return player;
}

// Null is refused and the earlier player stays, so this setter cannot clear the reference.
void LevelManager::SetPlayer(engine::GameObject* value) {
    if (!value) {
        engine::Log::Error("Cannot assign null to Player in LevelManager.", this);
        return;
    }
    _player = value;
}

void LevelManager::GameEventMessage(std::string message) {
    world().Get<engine::GameEventBus>().Raise(message, 0, engine::Vector2(0, 0), engine::Vector3(0, 0, 0), false, "");
}

void LevelManager::OnEnable() {
    world().Get<engine::LuaEnvironment>().RegisterFunction(
        "GameEventMessage", [self = engine::Ref<LevelManager>(this)](const std::vector<engine::LuaValue>& args) {
            if (!self) return;
            std::string message;
            // Only the first argument counts. A string is taken as it is and a number becomes
            // text; another type, or no argument, leaves the message empty and the event is still
            // raised.
            if (!args.empty()) {
                if (auto* s = std::get_if<std::string>(&args[0])) message = *s;
                else if (auto* d = std::get_if<double>(&args[0])) message = engine::FloatText::Format(*d);
            }
            self->GameEventMessage(message);
        });
}

void LevelManager::OnDisable() { world().Get<engine::LuaEnvironment>().UnregisterFunction("GameEventMessage"); }

void LevelManager::Start() { StartRoutine(LevelStart()); }

engine::Routine LevelManager::LevelStart() {
    co_await engine::EndOfFrame();
    auto* game = Game::GameManager::Instance();
    // After a finished game the progress is left alone. HasFinish::Finale clears this flag after
    // the same end-of-frame wait, so this check has to run before it.
    if (!game->HasFinish()) {
        std::string name = engine::SceneManager::activeSceneName();
        game->SetLevelName(name);
        engine::SaveStore::SaveString("LevelIndex", name);
    }
    auto& ads = world().Get<engine::AdsService>();
    if (!ads.IsInitialized()) ads.Initialize();
}

namespace {
const engine::TypeRegistration<LevelManager> kLevelManager("LevelManager", [](auto& t) {
    t.Order(LevelManager::kExecutionOrder);
    t.Field("_player", &LevelManager::_player);
});
}  // namespace

}  // namespace Script::Levels
