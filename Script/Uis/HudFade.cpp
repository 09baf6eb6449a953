/*
 * Starts a canvas group's fade in or out and returns the tween, or null without a group.
 */
#include "Script/Uis/HudFade.h"

#include "engine/tween/Tweens.h"

namespace Script::Uis {

std::shared_ptr<engine::FloatTween> HudFade::Start(engine::CanvasGroup* group, bool show) {
    if (!group) return nullptr;
    group->blocksRaycasts = show;
    return engine::Tweens::Fade(group, show ? 1.0f : 0.0f, kSeconds);
}

}  // namespace Script::Uis
