#pragma once

#include <string>

#include "engine/core/object/Ref.h"
#include "engine/core/scene/SceneSingleton.h"

namespace Script::Levels {

// The level's registry and entry step: holds the player object, offers Lua the function
// "GameEventMessage", and at the end of the level's first frame saves the level as progress.
// Runs before the level's other components (execution order -100).
class LevelManager : public engine::SceneSingleton<LevelManager> {
public:
    static constexpr int kExecutionOrder = -100;

    engine::GameObject* Player() const;
    void SetPlayer(engine::GameObject* value);

    // Raises the named game event with the bus's other values at their zeros.
    void GameEventMessage(std::string message);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    engine::Ref<engine::GameObject> _player;

private:
    engine::Routine LevelStart();
};

}  // namespace Script::Levels
