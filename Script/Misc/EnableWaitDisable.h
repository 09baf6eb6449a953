#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/time/Routine.h"

namespace Script::Misc {

// After `_delay` seconds shows `_panelToEnalbe` for `_Wait` seconds, then hides it again; once,
// from when the component starts.
class EnableWaitDisable : public engine::Component {
public:
    float _delay = 0.0f;
    float _Wait = 0.0f;
    engine::Ref<engine::GameObject> _panelToEnalbe;

    void Start() override;

private:
    engine::Routine ShowForAWhile();
};

}  // namespace Script::Misc
