/*
 * Plays a cutscene and, when asked, closes input and both HUDs first, leaving a stop handler to
 * reopen them. The handler is static and works only through the singletons, so it needs no live
 * instance of this component.
 */
#include "Script/Levels/LevelCutScene.h"

#include "Script/Levels/LevelInput.h"
#include "Script/Quests/QuestCanvasManager.h"
#include "Script/Uis/UiManager.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Levels {

void LevelCutScene::PlayCutscene(const engine::Ref<engine::Cutscene>& reference, bool disableInput) {
    engine::Cutscene* cutscene = reference.get();
    // A reference may still resolve while the cutscene or its object is already marked for
    // destruction, so either mark counts as null.
    if (!cutscene || cutscene->destroyRequested() || cutscene->gameObject()->destroyRequested()) {
        engine::Log::Error("Cutscene is null", this);
        return;
    }
    if (disableInput) {
        LevelInput::Instance()->SetCanUseInput(false);
        Uis::UiManager::Instance()->ToogleCanvasGroup(false);
        Quests::QuestCanvasManager::Instance()->ToogleCanvasGroup(false);
        // Added before Play, so the handler is in place however soon the cutscene stops.
        cutscene->AddStopHandler(&LevelCutScene::RestoreHandler);
    }
    cutscene->Play();
}

void LevelCutScene::RestoreHandler() {
    Uis::UiManager::Instance()->ToogleCanvasGroup(true);
    Quests::QuestCanvasManager::Instance()->ToogleCanvasGroup(true);
    LevelInput::Instance()->SetCanUseInput(true);
}

namespace {
const engine::TypeRegistration<LevelCutScene> kLevelCutScene("LevelCutScene", [](auto&) {});
}  // namespace

}  // namespace Script::Levels
