#pragma once

#include "engine/core/object/Component.h"

namespace Script::Misc {

// The boot scene's component: waits 10 seconds, reads the saved level into GameManager and
// loads the main menu.
class InitScene : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Boot();
};

}  // namespace Script::Misc
