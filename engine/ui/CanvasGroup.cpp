#include "engine/ui/CanvasGroup.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject* element) {
    for (const GameObject* o = element; o; o = o->parentObject()) {
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
            if (!g->interactable || !g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

namespace {
const TypeRegistration<CanvasGroup> kCanvasGroup("CanvasGroup", [](auto& t) {
    t.Field("alpha", &CanvasGroup::alpha).Range(0, 1);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
});

}  // namespace

}  // namespace engine
