#pragma once

#include <memory>

#include "engine/tween/FloatTween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Shows or hides a canvas group: raycast blocking follows the wanted state at once, and the
// group's alpha goes to 1 (shown) or 0 (hidden) over `seconds` with the default easing. A fade
// already running goes on. No group, no fade (none is returned).
class CanvasGroupFade {
public:
    static std::shared_ptr<FloatTween> Start(CanvasGroup* group, bool show, float seconds);
};

}  // namespace engine
