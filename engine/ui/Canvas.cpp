/*
 * Works out a canvas's scale and its rectangle in layout units, and keeps the canvas registry
 * current. Enabling adds the canvas to the registry and disabling removes it. rootRect picks
 * between the screen and the object's own rectangle by render mode.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Screen.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Canvas::effectiveScaleFactor() const {
    // An active scaler overrides the canvas's own factor. Without one, a factor of 0 or less
    // becomes 1, since rootRect divides by the result.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) return scaler->ScaleFactor();
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, or the canvas would find itself.
    for (const GameObject* o = gameObject() ? gameObject()->parentObject() : nullptr; o; o = o->parentObject())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Rect Canvas::ScreenRootRect(float scale) {
    // A 1920 by 1080 screen at scale 2 gives 960 by 540 units.
    return {0.0f, 0.0f, static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}

Rect Canvas::rootRect() const {
    if (renderMode != RenderMode::WorldSpace) return ScreenRootRect(effectiveScaleFactor());
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return {};
    // The pivot is the origin: size 200 by 100 with pivot (0.5, 0.5) starts at (-100, -50).
    return {-rect->sizeDelta.x * rect->pivot.x, -rect->sizeDelta.y * rect->pivot.y, rect->sizeDelta.x, rect->sizeDelta.y};
}

void Canvas::OnEnable() {
    Runtime& runtime = world();
    runtime.Get<CanvasRegistry>().Add(this);
    runtime.Get<EventSystem>();  // an interface takes pointers from the start
}
void Canvas::OnDisable() {
    if (auto* registry = world().Find<CanvasRegistry>()) registry->Remove(this);
}

namespace {
const TypeRegistration<Canvas> kCanvas("Canvas", [](auto& t) {
    t.Field("renderMode", &Canvas::renderMode).EnumNames({"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    t.Field("scaleFactor", &Canvas::scaleFactor);
    t.Field("sortingOrder", &Canvas::sortingOrder);
});
}  // namespace
}  // namespace engine
