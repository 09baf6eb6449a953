/*
 * Flattens the active canvases into one list of draw items, parents before their children, and
 * answers pointer hits from that same list. Build takes the canvases in the registry's sorted
 * order and Visit descends from each, handing down rectangle, alpha and raycast state. Raycast
 * sees the elements as they were at the last Build.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void UiDrawList::Build(Runtime& world) {
    items_.clear();
    world.Get<CanvasRegistry>().Sorted(canvases_);
    for (Canvas* canvas : canvases_) {
        if (!canvas->isActiveAndEnabled()) continue;
        // World canvases stay in layout units, so their scale is 1.
        Walk walk{canvas, canvas->renderMode == RenderMode::WorldSpace ? 1.0f : canvas->effectiveScaleFactor()};
        Visit(canvas->gameObject(), canvas->rootRect(), walk, 1.0f, true);
    }
}

void UiDrawList::Visit(const GameObject* object, const Rect& parentRect, const Walk& walk, float alpha, bool raycasts) {
    if (!object->activeInHierarchy()) return;
    Rect rect = parentRect;
    // An element without a rect transform of its own is drawn over its parent's rectangle but
    // takes no pointers: it has no place of its own to be touched at.
    bool placed = object == walk.canvas->gameObject();
    // The canvas object keeps the root rectangle it was given; applying its own rect transform
    // would place it twice.
    if (!placed)
        if (auto* rt = object->GetComponent<RectTransform>()) rect = rt->RectIn(parentRect), placed = true;
    // Alpha and raycasts are by-value parameters, so a group affects its own object and those
    // below, not its siblings. Groups of 0.5 inside 0.5 give 0.25; with ignoreParentGroups the
    // inner one gives 0.5.
    if (auto* group = object->GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        raycasts = group->ignoreParentGroups ? group->blocksRaycasts : raycasts && group->blocksRaycasts;
    }
    for (const auto& component : object->components()) {
        auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !graphic->isActiveAndEnabled() || graphic->destroyRequested()) continue;
        UiDrawItem& item = items_.emplace_back();
        item.graphic = graphic;
        item.object = object;
        item.canvas = walk.canvas;
        item.renderMode = walk.canvas->renderMode;
        item.sortingOrder = walk.canvas->sortingOrder;
        item.rect = rect.Scaled(walk.scale);
        item.color = graphic->drawColor();
        item.color.a *= alpha;
        item.raycastable = graphic->raycastTarget && raycasts && placed;
        if (auto* image = dynamic_cast<const Image*>(graphic)) {
            item.kind = UiDrawItem::Kind::Image;
            // Points into the component, so the item must not outlive it.
            item.sprite = &image->sprite;
            item.imageType = image->type;
            item.fillMethod = image->fillMethod;
            item.fillAmount = image->fillAmount;
        } else if (auto* text = dynamic_cast<const Text*>(graphic)) {
            item.kind = UiDrawItem::Kind::Text;
            item.text = &text->text();
            item.fontSize = text->fontSize * walk.scale;
            item.alignment = text->alignment;
        }
    }
    for (int i = 0, n = object->childObjectCount(); i < n; ++i) Visit(object->childObject(i), rect, walk, alpha, raycasts);
}

// Searches backwards because later items lie on top. The result points into the list and is
// invalid after the next Build.
const UiDrawItem* UiDrawList::Raycast(Vector2 screenPosition) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->raycastable || it->renderMode == RenderMode::WorldSpace) continue;
        if (it->rect.Contains(screenPosition)) return &*it;
    }
    return nullptr;
}

}  // namespace engine
