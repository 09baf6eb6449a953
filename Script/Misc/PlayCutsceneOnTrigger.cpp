/*
 * Answers the player's first entry by raising the start event and then playing the cutscene
 * through LevelCutScene. Nothing here resets _hasplayed, so one entry uses the trigger up.
 */
#include "Script/Misc/PlayCutsceneOnTrigger.h"

#include "Script/Levels/LevelCutScene.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace Script::Misc {

void PlayCutsceneOnTrigger::Start() {
    // Only the renderer is switched off; the object stays active and can still receive trigger
    // calls.
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

void PlayCutsceneOnTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player") || _hasplayed) return;
    // Set before the event and the cutscene, so an entry caused by either is ignored. Listeners of
    // the event run before input and HUDs go off.
    _hasplayed = true;
    _OnCutsceneStart.Invoke();
    Levels::LevelCutScene::Instance()->PlayCutscene(_cutsceneToPlay, _disableInputOnplay);
}

namespace {
const engine::TypeRegistration<PlayCutsceneOnTrigger> kPlayCutsceneOnTrigger("PlayCutsceneOnTrigger", [](auto& t) {
    t.Field("_cutsceneToPlay", &PlayCutsceneOnTrigger::_cutsceneToPlay);
    t.Field("_disableInputOnplay", &PlayCutsceneOnTrigger::_disableInputOnplay);
    t.Field("_OnCutsceneStart", &PlayCutsceneOnTrigger::_OnCutsceneStart);
    t.Field("_hasplayed", &PlayCutsceneOnTrigger::_hasplayed);
});
}  // namespace

}  // namespace Script::Misc
