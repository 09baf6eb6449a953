/*
 * Runs the finale in a routine that acts only if GameManager's finished flag is set, and waits for
 * the cutscene's stop before it leaves the scene.
 */
#include "Script/Misc/HasFinish.h"

#include "Script/Game/GameManager.h"
#include "Script/Game/StandardLoad.h"
#include "Script/Levels/LevelCutScene.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/time/Routine.h"

namespace Script::Misc {

void HasFinish::Start() { StartRoutine(Finale()); }

engine::Routine HasFinish::Finale() {
    co_await engine::EndOfFrame();
    auto* game = Game::GameManager::Instance();
    if (!game->HasFinish()) co_return;
    // Cleared before the cutscene plays, so entering this scene again does not repeat the finale
    // until the flag is set anew.
    game->SetHasFinish(false);
    Levels::LevelCutScene::Instance()->PlayCutscene(_cutscene, true);
    if (engine::Cutscene* cutscene = _cutscene.get())
        cutscene->AddStopHandler([self = engine::Ref<HasFinish>(this)] {
            if (self) self->OnCutsceneFinish();
        });
}

void HasFinish::OnCutsceneFinish() {
    // The running level name and its saved copy are overwritten together; otherwise InitScene
    // would read the old level back at the next boot.
    Game::GameManager::Instance()->SetLevelName("");
    engine::SaveStore::SaveString("LevelIndex", "");
    Game::StandardLoad::LoadScene("MainMenu");
}

namespace {
const engine::TypeRegistration<HasFinish> kHasFinish("HasFinish",
                                                     [](auto& t) { t.Field("_cutscene", &HasFinish::_cutscene); });
}  // namespace

}  // namespace Script::Misc
