#include "engine/ui/CanvasGroup.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

namespace {

// Visits the enabled groups from `element` up, stopping after one that ignores its parents or
// when `visit` answers false; answers whether the walk went through.
template <class F>
bool WalkGroups(const GameObject* element, F&& visit) {
    for (const GameObject* o = element; o; o = o->parentObject()) {
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
            if (!visit(*g)) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* element) {
    return WalkGroups(element, [](const CanvasGroup& g) { return g.interactable && g.blocksRaycasts; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject* element) {
    return WalkGroups(element, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

float CanvasGroup::CombinedAlpha(const GameObject* element) {
    float alpha = 1.0f;
    WalkGroups(element, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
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
