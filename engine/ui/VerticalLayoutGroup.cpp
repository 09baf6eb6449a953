/*
 * Walks the direct children once per late update, carrying a running y that starts at minus the
 * padding; inactive children and those without a RectTransform take no space.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::LateUpdate() {
    float y = -paddingTop;
    for (Transform* child : transform()->children()) {
        GameObject* object = child->gameObject();
        if (!object->activeSelf()) continue;
        auto* rect = object->GetComponent<RectTransform>();
        if (!rect) continue;
        if (rect->anchoredPosition.y != y) rect->anchoredPosition.y = y;
        // With paddingTop 10, spacing 8 and a first child 30 high, the children land at -10 and
        // -48.
        y -= rect->sizeDelta.y + spacing;
    }
}

namespace {
const TypeRegistration<VerticalLayoutGroup> kVerticalLayoutGroup("VerticalLayoutGroup", [](auto& t) {
    t.Field("spacing", &VerticalLayoutGroup::spacing);
    t.Field("paddingTop", &VerticalLayoutGroup::paddingTop);
});
}  // namespace

}  // namespace engine
