#pragma once

#include <string>

#include "engine/core/object/Component.h"

namespace Script::Levels {

// The actions a level's authored events call: leave through the gate, finish the game,
// switch advertisements off for the rest of the run.
class LevelController : public engine::Component {
public:
    void LoadScene(std::string sceneName);
    void GameFinish();
    void DisableAds();
};

}  // namespace Script::Levels
