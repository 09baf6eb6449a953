#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<SphereCollider> kSphereCollider("SphereCollider", [](auto& t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
    t.Field("radius", &SphereCollider::radius);
});
}  // namespace

void SphereCollider::AppendShapeKey(std::vector<float>& key) const { key.push_back(radius); }

bool SphereCollider::ShapeKeyMatches(const float* key, std::size_t count) const {
    return count == 1 && key[0] == radius;
}

void SphereCollider::RestoreShapeKey(const float* key) { radius = key[0]; }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) {
    float largest = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius) * largest, 1e-4f));
}

}  // namespace engine
