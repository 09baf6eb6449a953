#pragma once

#include "engine/core/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Script::Uis {

// The HUD's shoot button and the label on it (the gun writes its ammunition there).
class WeaponButton {
public:
    engine::Ref<engine::Button> ButtonShoot;
    engine::Ref<engine::Text> ButtonText;
};

}  // namespace Script::Uis
