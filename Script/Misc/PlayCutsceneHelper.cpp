/*
 * Wires the authored finish event to a cutscene's stop and then hands the cutscene to
 * LevelCutScene. _hasplayed is the guard against replays, and as a registered field it can also be
 * authored.
 */
#include "Script/Misc/PlayCutsceneHelper.h"

#include "Script/Levels/LevelCutScene.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Misc {

void PlayCutsceneHelper::PlayCutscene() {
    if (_hasplayed && _once) return;
    engine::Cutscene* cutscene = _cutsceneToPlay.get();
    if (!cutscene) return;  // nothing changes; the component stays unplayed
    // Must come before the PlayCutscene call below, which adds the framing's restore handler, so
    // that _onFinish is registered ahead of it.
    cutscene->AddStopHandler([self = engine::Ref<PlayCutsceneHelper>(this)] {
        if (self) self->_onFinish.Invoke();
    });
    // Set before playing, so with _once a nested call finds the guard closed.
    _hasplayed = true;
    Levels::LevelCutScene::Instance()->PlayCutscene(cutscene, _disableInputOnplay);
}

namespace {
const engine::TypeRegistration<PlayCutsceneHelper> kPlayCutsceneHelper("PlayCutsceneHelper", [](auto& t) {
    t.Field("_cutsceneToPlay", &PlayCutsceneHelper::_cutsceneToPlay);
    t.Field("_disableInputOnplay", &PlayCutsceneHelper::_disableInputOnplay);
    t.Field("_onFinish", &PlayCutsceneHelper::_onFinish);
    t.Field("_once", &PlayCutsceneHelper::_once);
    t.Field("_hasplayed", &PlayCutsceneHelper::_hasplayed);
    t.Method("PlayCutscene", &PlayCutsceneHelper::PlayCutscene);
});
}  // namespace

}  // namespace Script::Misc
