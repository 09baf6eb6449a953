/*
 * Holds the level's input flags and ties _canUseInput to conversations. Start registers two
 * handlers with the dialogue manager and keeps their tokens, which OnDestroy needs to remove them.
 */
#include "Script/Levels/LevelInput.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Application.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/dialogue/DialogueManager.h"

namespace Script::Levels {

void LevelInput::Awake() {
    SceneSingleton<LevelInput>::Awake();
    // Outside the editor the authored value is replaced with true; in the editor it stands.
    if (!engine::Application::isEditor()) _forceToMobile = true;
}

void LevelInput::Start() {
    auto& dialogue = world().Get<engine::DialogueManager>();
    // The handlers capture a Ref and test it, so a call that arrives after this component is gone
    // does nothing.
    engine::Ref<LevelInput> self(this);
    startedToken_ = dialogue.AddConversationStartedHandler([self](engine::Transform*) {
        if (self) self->SetCanUseInput(false);
    });
    endedToken_ = dialogue.AddConversationEndedHandler([self](engine::Transform*) {
        if (self) self->SetCanUseInput(true);
    });
}

void LevelInput::OnDestroy() {
    // At teardown the manager may already be gone; with none found there is nothing to unregister
    // from.
    auto* dialogue = world().Find<engine::DialogueManager>();
    if (!dialogue) return;
    dialogue->RemoveConversationStartedHandler(startedToken_);
    dialogue->RemoveConversationEndedHandler(endedToken_);
}

namespace {
const engine::TypeRegistration<LevelInput> kLevelInput("LevelInput", [](auto& t) {
    t.Field("_canUseInput", &LevelInput::_canUseInput);
    t.Field("_forceToMobile", &LevelInput::_forceToMobile);
    t.Field("_canJump", &LevelInput::_canJump);
});
}  // namespace

}  // namespace Script::Levels
