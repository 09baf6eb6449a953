#include "Script/Uis/CanvasMainMenu.h"

#include "Script/Game/GameManager.h"
#include "Script/Game/StandardLoad.h"
#include "engine/core/platform/Application.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/quest/QuestSystem.h"

namespace Script::Uis {

void CanvasMainMenu::Start() {
    if (!Game::GameManager::Instance()->LevelName().empty()) return;
    if (!_continueButton) {
        // The scene is expected to wire it; without it there is nothing to hide.
        engine::Log::Error("CanvasMainMenu: _continueButton is not assigned.", this);
        return;
    }
    _continueButton->SetActive(false);
}

// A new game starts every quest afresh: the quests of a game played before in this session
// would otherwise stay finished or abandoned (the house's breakfast never switched on again).
void CanvasMainMenu::StartGame() {
    world().Get<engine::QuestSystem>().Restart();
    Game::StandardLoad::LoadScene("Rumah");
}

void CanvasMainMenu::ContinueGame() {
    const std::string levelName = Game::GameManager::Instance()->LevelName();
    if (levelName.empty()) {
        engine::Log::Warning("Scene name is empty, cannot continue game.");
        return;
    }
    Game::StandardLoad::LoadScene(levelName);
}

void CanvasMainMenu::Keluar() { engine::Application::Quit(); }

namespace {
const engine::TypeRegistration<CanvasMainMenu> kCanvasMainMenu("CanvasMainMenu", [](auto& t) {
    t.Field("_continueButton", &CanvasMainMenu::_continueButton);
    t.Method("StartGame", &CanvasMainMenu::StartGame);
    t.Method("ContinueGame", &CanvasMainMenu::ContinueGame);
    t.Method("Keluar", &CanvasMainMenu::Keluar);
});
}  // namespace

}  // namespace Script::Uis
