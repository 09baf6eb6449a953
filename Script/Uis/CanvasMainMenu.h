#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/scene/SceneSingleton.h"

namespace Script::Uis {

// The main menu: start a new game, continue the saved level, quit.
class CanvasMainMenu : public engine::SceneSingleton<CanvasMainMenu> {
public:
    void Start() override;

    void StartGame();
    void ContinueGame();
    void Keluar();

    engine::Ref<engine::GameObject> _continueButton;
};

}  // namespace Script::Uis
