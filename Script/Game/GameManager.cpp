/*
 * Sets a target of 60 frames per second on start and offers a direct scene change, callable by
 * name through reflection or from the developer console.
 */
#include "Script/Game/GameManager.h"

#include "engine/core/platform/Application.h"
#include "engine/core/platform/DevConsole.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Game {

void GameManager::Start() { engine::Application::SetTargetFrameRate(60); }

// Goes to SceneManager instead of StandardLoad, so the fades and delays set there do not apply,
// and GameAds does not record it as a load of its own.
void GameManager::LoadSceneGame(std::string scenename) { engine::SceneManager::LoadScene(scenename); }

namespace {

const engine::TypeRegistration<GameManager> kGameManager("GameManager", [](auto& t) {
    t.Field("_hasFinish", &GameManager::_hasFinish);
    t.Field("_levelName", &GameManager::_levelName);
    t.Method("LoadSceneGame", &GameManager::LoadSceneGame);
});

// The console command exists from start-up on and runs on the one GameManager.
const bool kLoadSceneGameCommand = [] {
    // The listed scene names belong to the argument's description; the handler passes on whatever
    // text it gets without comparing it to them.
    engine::DevConsole::Instance().Register(
        "LoadSceneGame", "Loads a scene directly, replacing every loaded scene",
        {engine::DevConsole::ArgumentSpec{
            "scenename", {"MainMenu", "Rumah", "Jalan", "DepanHutan", "Sungai", "Pasar", "BalaiDesa"}}},
        [](const std::vector<std::string>& args) { GameManager::Instance()->LoadSceneGame(args.at(0)); });
    return true;
}();

}  // namespace
}  // namespace Script::Game
