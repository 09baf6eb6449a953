#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Shows an actor's barks: a text label in a canvas group that fades the whole panel. Put it on
// a screen-space canvas that is a child of the actor, at the height of the actor's head; each
// frame after the per-frame calls the panel's rectangle follows that point on the screen (seen
// through the main camera), kept whole on the screen, and it hides while the point is behind
// the camera.
class BarkPanel : public Component {
public:
    // Shows `line` for `seconds` of game time (until hidden when seconds is 0 or less).
    void ShowBark(const std::string& line, float seconds);
    void HideBark();
    bool isShowing() const { return canvasGroup && canvasGroup->alpha > 0.0f; }

    void Update() override;
    void LateUpdate() override;

    Ref<CanvasGroup> canvasGroup;
    Ref<Text> text;
    Ref<RectTransform> panel;  // moved to the head's screen point; optional
    float secondsLeft = 0.0f;  // of the bark on show; 0 for one that stays
};

}  // namespace engine
