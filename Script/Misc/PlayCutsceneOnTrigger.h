#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"
#include "engine/core/object/Ref.h"
#include "engine/cutscene/Cutscene.h"

namespace Script::Misc {

// A trigger volume that plays its cutscene the first time the player walks into it; its
// renderer, if it has one, is off in play.
class PlayCutsceneOnTrigger : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Ref<engine::Cutscene> _cutsceneToPlay;
    bool _disableInputOnplay = true;
    engine::Event _OnCutsceneStart;
    bool _hasplayed = false;
};

}  // namespace Script::Misc
