#pragma once

#include "engine/core/object/Component.h"

namespace engine {

// Fades and blocks a part of the interface as a whole.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether pointer events reach elements under this object (every group above agrees).
    static bool AllowsInteraction(const GameObject* element);
};

}  // namespace engine
