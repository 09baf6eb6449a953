#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"
#include "engine/core/object/Ref.h"
#include "engine/cutscene/Cutscene.h"

namespace Script::Misc {

// A cutscene starter for authored events: plays its cutscene through LevelCutScene (at most
// once unless `_once` is off) and raises `_onFinish` when the cutscene stops, before the
// framing's restore.
class PlayCutsceneHelper : public engine::Component {
public:
    void PlayCutscene();

    engine::Ref<engine::Cutscene> _cutsceneToPlay;
    bool _disableInputOnplay = true;
    engine::Event _onFinish;
    bool _once = true;
    bool _hasplayed = false;
};

}  // namespace Script::Misc
