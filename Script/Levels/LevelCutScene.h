#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/scene/SceneSingleton.h"
#include "engine/cutscene/Cutscene.h"

namespace Script::Levels {

// The level's one way to play a cutscene. Framed (disableInput), input goes off and both HUDs
// fade out until the cutscene stops, when the shared restore handler brings them back.
class LevelCutScene : public engine::SceneSingleton<LevelCutScene> {
public:
    // `cutscene` empty or destroyed (also when destroyed earlier this frame): "Cutscene is null".
    void PlayCutscene(const engine::Ref<engine::Cutscene>& cutscene, bool disableInput);

private:
    // The restore handler, the same for every call: HUD in, quest HUD in, input on.
    static void RestoreHandler();
};

}  // namespace Script::Levels
