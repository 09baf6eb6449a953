#pragma once

#include "engine/core/object/Component.h"

namespace engine {

// Fades and blocks a part of the interface as a whole. Nested groups combine: alphas multiply,
// and any group that does not block ray casts (or is not interactable) lets pointers through
// (or keeps buttons from working) for everything below it, up to a group that ignores its
// parent groups.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether pointer events reach elements under this object (every group above agrees).
    static bool AllowsInteraction(const GameObject* element);
    // Whether pointer ray casts can hit elements under this object.
    static bool AllowsRaycasts(const GameObject* element);
    // The product of the alphas of every group from this object up.
    static float CombinedAlpha(const GameObject* element);
};

}  // namespace engine
