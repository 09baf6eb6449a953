#pragma once

#include "engine/core/scene/SceneSingleton.h"

namespace Script::Levels {

// The level's input gates. Conversations switch CanUseInput off at their start and on at
// their end; whichever writer comes last decides.
class LevelInput : public engine::SceneSingleton<LevelInput> {
public:
    bool CanUseInput() const { return _canUseInput; }
    void SetCanUseInput(bool value) { _canUseInput = value; }
    bool ForceToMobile() const { return _forceToMobile; }
    void SetForceToMobile(bool value) { _forceToMobile = value; }
    bool CanJump() const { return _canJump; }
    void SetCanJump(bool value) { _canJump = value; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool _canUseInput = true;
    bool _forceToMobile = false;
    bool _canJump = true;

private:
    int startedToken_ = 0;
    int endedToken_ = 0;
};

}  // namespace Script::Levels
