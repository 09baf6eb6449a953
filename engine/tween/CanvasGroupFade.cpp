/*
 * Switches raycast blocking before the alpha tween starts, so a group being hidden stops blocking
 * while still visible.
 */
#include "engine/tween/CanvasGroupFade.h"

#include "engine/tween/Tweens.h"

namespace engine {

std::shared_ptr<FloatTween> CanvasGroupFade::Start(CanvasGroup* group, bool show, float seconds) {
    if (!group) return nullptr;
    group->blocksRaycasts = show;
    return Tweens::Fade(group, show ? 1.0f : 0.0f, seconds);
}

}  // namespace engine
