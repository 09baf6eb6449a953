/*
 * Forwards a level's authored events to the game-wide singletons and holds no state of its own.
 */
#include "Script/Levels/LevelController.h"

#include "Script/Game/GameAds.h"
#include "Script/Game/GameManager.h"
#include "Script/Game/StandardLoad.h"
#include "Script/Levels/LevelInput.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Levels {

void LevelController::LoadScene(std::string sceneName) {
    // Input goes off before the scene name is handed on, and nothing in this method switches it on
    // again.
    LevelInput::Instance()->SetCanUseInput(false);
    Game::GameAds::Instance()->TryShowIntersitial(sceneName);
}

void LevelController::GameFinish() {
    // Set before the load, because HasFinish reads the flag after the scene starts and skips the
    // finale when it is false.
    Game::GameManager::Instance()->SetHasFinish(true);
    Game::StandardLoad::LoadScene("BalaiDesa");
}

void LevelController::DisableAds() { Game::GameAds::Instance()->SetCanShowAds(false); }

namespace {
const engine::TypeRegistration<LevelController> kLevelController("LevelController", [](auto& t) {
    t.Method("LoadScene", &LevelController::LoadScene);
    t.Method("GameFinish", &LevelController::GameFinish);
    t.Method("DisableAds", &LevelController::DisableAds);
});
}  // namespace

}  // namespace Script::Levels
