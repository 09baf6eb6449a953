#pragma once

#include <memory>

#include "engine/tween/FloatTween.h"
#include "engine/ui/CanvasGroup.h"

namespace Script::Uis {

// The HUDs' fade: raycast blocking follows the wanted state at once, and the group's alpha
// goes to 1 (shown) or 0 (hidden) over half a second with the default easing. A fade already
// running goes on.
class HudFade {
public:
    static constexpr float kSeconds = 0.5f;
    static std::shared_ptr<engine::FloatTween> Start(engine::CanvasGroup* group, bool show);
};

}  // namespace Script::Uis
