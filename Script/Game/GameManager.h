#pragma once

#include <string>

#include "engine/core/scene/PersistentSingleton.h"

namespace Script::Game {

// The run's game state, kept across scene loads: the level to continue and the finish flag.
class GameManager : public engine::PersistentSingleton<GameManager> {
public:
    const std::string& LevelName() const { return _levelName; }
    void SetLevelName(const std::string& value) { _levelName = value; }
    bool HasFinish() const { return _hasFinish; }
    void SetHasFinish(bool value) { _hasFinish = value; }

    // Developer-console command "LoadSceneGame": replaces every loaded scene at once with
    // `scenename`, without the loading screen.
    void LoadSceneGame(std::string scenename);

    void Start() override;

    bool _hasFinish = false;
    std::string _levelName;
};

}  // namespace Script::Game
