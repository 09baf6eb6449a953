/*
 * Registers the box collider's size as a property and builds its Bullet shape from the stored
 * size, which SetSize updates before it calls ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
const TypeRegistration<BoxCollider> kBoxCollider("BoxCollider", [](auto& t) {
    t.template Base<Collider>();
    t.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
});
}  // namespace

void BoxCollider::SetSize(const Vector3& size) {
    if (size == size_ || !AcceptSize(bullet::Finite(size))) return;
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) {
    constexpr float kThinnest = 1e-4f;
    Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
    // btBoxShape takes positive half lengths. Size (2, 1, 0) with scale (-1, 1, 1) gives (1, 0.5,
    // 0.0001).
    btVector3 extents(std::max(std::fabs(half.x), kThinnest), std::max(std::fabs(half.y), kThinnest),
                      std::max(std::fabs(half.z), kThinnest));
    return std::make_unique<btBoxShape>(extents);
}

}  // namespace engine
