/*
 * Carries the level name that LevelManager saved from the save store into GameManager at startup.
 */
#include "Script/Misc/InitScene.h"

#include "Script/Game/GameManager.h"
#include "Script/Game/StandardLoad.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Misc {

void InitScene::Start() { StartRoutine(Boot()); }

engine::Routine InitScene::Boot() {
    co_await engine::WaitForSeconds(10.0f);
    // Set before the load, so the name is in place when the menu scene starts.
    Game::GameManager::Instance()->SetLevelName(engine::SaveStore::LoadString("LevelIndex", ""));
    Game::StandardLoad::LoadScene("MainMenu");
}

namespace {
const engine::TypeRegistration<InitScene> kInitScene("InitScene", [](auto&) {});
}  // namespace

}  // namespace Script::Misc
