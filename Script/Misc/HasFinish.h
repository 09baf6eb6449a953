#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/cutscene/Cutscene.h"

namespace Script::Misc {

// The finale in "BalaiDesa": right after the game was finished it plays the closing cutscene
// framed, then empties the saved progress and goes back to the main menu.
class HasFinish : public engine::Component {
public:
    void Start() override;

    engine::Ref<engine::Cutscene> _cutscene;

private:
    engine::Routine Finale();
    void OnCutsceneFinish();
};

}  // namespace Script::Misc
