/*
 * Keeps track of the cameras in each world and converts between screen points and world space in a
 * perspective view. A camera joins its world's CameraList when attached and leaves it in its
 * destructor, and main() searches that list. ViewportPointToRay and WorldToScreenPoint build on
 * the same half-angle tangent and aspect ratio, so a change to the projection in one has to be
 * matched in the other.
 */
#include "engine/core/object/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/object/CameraList.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Screen.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

namespace {

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

const TypeRegistration<Camera> kCamera("Camera", [](auto& t) {
    t.Field("fieldOfView", &Camera::fieldOfView).Range(1.0f, 179.0f);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("backgroundColor", &Camera::backgroundColor);
});

}  // namespace

Camera::Camera() = default;

void Camera::OnAttached() {
    // A camera belongs to the world of its object; the list outlives every object of it.
    list_ = &world().Get<CameraList>();
    list_->cameras.push_back(this);
}

Camera::~Camera() {
    // The list is null for a camera that was never attached, so there is nothing to leave.
    if (!list_) return;
    auto& all = list_->cameras;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
    // A static operation of the game's, with no object to ask: the world the game runs in.
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? main(*rt) : nullptr;
}

Camera* Camera::main(const Runtime& world) {
    // Enabled and active is enough: during a scene load the camera may not have woken yet.
    CameraList* list = world.Find<CameraList>();
    if (!list) return nullptr;
    // Cameras stand in the order they were attached, so the earliest one that qualifies wins.
    for (Camera* camera : list->cameras) {
        GameObject* go = camera->gameObject();
        if (!go || camera->dead_ || camera->destroyRequested() || go->destroyRequested()) continue;
        if (camera->enabled() && go->activeInHierarchy() && go->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Ray Camera::ViewportPointToRay(const Vector2& viewportPoint) const {
    Transform* t = transform();
    if (!t) return Ray(Vector3::zero(), Vector3::forward());
    // The clamp keeps the half angle above 0 and below 90 degrees, where the tangent is positive
    // and finite.
    float fov = Mathf::Clamp(Finite(fieldOfView, 60.0f), 1e-3f, 179.9f);
    float nearPlane = Mathf::Max(Finite(nearClipPlane, 0.3f), 0.0f);
    float x = Finite(viewportPoint.x, 0.5f) * 2.0f - 1.0f;
    float y = Finite(viewportPoint.y, 0.5f) * 2.0f - 1.0f;
    float tanHalf = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    // With a 60 degree field of view at 1920x1080, viewport (1, 0.5) gives x = 1, y = 0 and a
    // local point of about (1.026, 0, 1).
    Vector3 local(x * tanHalf * aspect(), y * tanHalf, 1.0f);
    Quaternion rotation = t->rotation();
    // Since local.z is 1, scaling by nearPlane puts the origin on the near plane; the direction is
    // passed on unnormalised.
    return Ray(t->position() + rotation * (local * nearPlane), rotation * local);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    return ViewportPointToRay(Vector2(screenPoint.x / static_cast<float>(Screen::width()),
                                      screenPoint.y / static_cast<float>(Screen::height())));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    Transform* t = transform();
    if (!t) return Vector3(0.0f, 0.0f, -1.0f);
    float fov = Mathf::Clamp(Finite(fieldOfView, 60.0f), 1e-3f, 179.9f);
    float tanHalf = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    Vector3 local = Quaternion::Inverse(t->rotation()) * (worldPoint - t->position());
    // At or behind the camera the division by depth would fail or mirror the point, so x and y are
    // 0 and the non-positive z tells the caller.
    if (local.z <= 0.0f) return Vector3(0.0f, 0.0f, local.z);
    float x = local.x / (local.z * tanHalf * aspect()) * 0.5f + 0.5f;
    float y = local.y / (local.z * tanHalf) * 0.5f + 0.5f;
    return Vector3(x * static_cast<float>(Screen::width()), y * static_cast<float>(Screen::height()), local.z);
}

}  // namespace engine
