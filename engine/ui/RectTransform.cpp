/*
 * Works out where interface elements lie by walking up to the root canvas and applying each rect
 * transform on the way back down. The result is in layout units; one scale factor, picked up at
 * the top of the same walk, turns it into screen pixels. Points on a world canvas are instead
 * brought into layout units through a camera ray.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace engine {

std::unique_ptr<RectTransform> RectTransform::FillingParent() {
    auto rt = std::make_unique<RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->sizeDelta = {0.0f, 0.0f};
    return rt;
}

// Example: in an 800 x 600 parent at (0, 0), anchors 0 to 1, centre pivot and sizeDelta (-20, -20)
// give size 780 x 580 with the pivot at (400, 300), so the corner is at (10, 10).
Rect RectTransform::RectIn(const Rect& parent) const {
    Vector2 lo(parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height);
    Vector2 hi(parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height);
    Vector2 size((hi.x - lo.x) + sizeDelta.x, (hi.y - lo.y) + sizeDelta.y);
    Vector2 pivotAt(lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x, lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y);
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::screenRect() const { return ScreenRectOf(gameObject()); }

// On false, neither point nor rect has been written.
bool RectTransform::ScreenPointInRectSpace(const Vector2& screenPoint, const Camera* camera, Vector2& point,
                                           Rect& rect) const {
    const Canvas* root = nullptr;
    // The walk goes on past the first canvas, so the topmost one decides the render mode and the
    // plane.
    for (const GameObject* o = gameObject(); o; o = o->parentObject())
        if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
    if (!camera || !root || root->renderMode != RenderMode::WorldSpace) {
        point = screenPoint;
        rect = screenRect();
        return true;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const Transform* plane = root->transform();
    const Vector3 normal = plane->forward();
    const float facing = Vector3::Dot(normal, ray.direction);
    // The ray runs almost along the plane; dividing by this would give a huge or infinite
    // distance.
    if (std::fabs(facing) < 1e-6f) return false;
    const float distance = Vector3::Dot(plane->position() - ray.origin, normal) / facing;
    // The plane lies behind the ray's start.
    if (distance < 0.0f) return false;
    const Vector3 local = plane->InverseTransformPoint(ray.GetPoint(distance));
    point = Vector2(local.x, local.y);
    rect = LayoutRectOf(gameObject());
    return true;
}

Rect RectTransform::ScreenRectOf(const GameObject* object) {
    float scale = 1.0f;
    Rect layout = LayoutRectOf(object, &scale);
    return layout.Scaled(scale);
}

Rect RectTransform::LayoutRectOf(const GameObject* object, float* scaleFactor) {
    if (!object) return {};
    if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        if (scaleFactor) *scaleFactor = canvas->effectiveScaleFactor();
        return canvas->rootRect();
    }
    const GameObject* parent = object->parentObject();
    Rect parentRect = parent ? LayoutRectOf(parent, scaleFactor) : Canvas::ScreenRootRect(1.0f);
    // Only the topmost object sets the fallback; lower ones must keep the factor the recursion
    // found.
    if (!parent && scaleFactor) *scaleFactor = 1.0f;
    auto* rect = object->GetComponent<RectTransform>();
    return rect ? rect->RectIn(parentRect) : parentRect;
}

namespace {
const TypeRegistration<RectTransform> kRectTransform("RectTransform", [](auto& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
});
}  // namespace

}  // namespace engine
