/*
 * Offers a sphere collider's radius to reflection and builds its Bullet sphere from that radius
 * and the world scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
const TypeRegistration<SphereCollider> kSphereCollider("SphereCollider", [](auto& t) {
    t.template Base<Collider>();
    t.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
});
}  // namespace

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_ || !AcceptSize(bullet::Finite(radius))) return;
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) {
    float largest = std::max({scale.x, scale.y, scale.z});
    // The floor keeps the sphere from shrinking to nothing: radius 0.5 at scale (1, 3, 2) gives
    // 1.5, radius 0 gives 0.0001.
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * largest, 1e-4f));
}

}  // namespace engine
