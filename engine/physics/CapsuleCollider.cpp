/*
 * Turns a radius, an end-to-end height and an axis into a Bullet capsule. The setters store a
 * changed, finite number and mark the shape dirty; the capsule itself is made later, when
 * Collider::Sync calls BuildShape with the absolute world scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
const TypeRegistration<CapsuleCollider> kCapsuleCollider("CapsuleCollider", [](auto& t) {
    t.template Base<Collider>();
    t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    t.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    t.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection).Range(0.0f, 2.0f);
});
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    if (radius == radius_ || !AcceptSize(bullet::Finite(radius))) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == height_ || !AcceptSize(bullet::Finite(height))) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction == direction_) return;
    direction_ = direction;  // outside 0..2 it is read as the nearest axis
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) {
    int axis = Mathf::Clamp(direction_, 0, 2);
    float along = scale[axis];
    // A capsule's cross-section is round, so the larger of the two cross-axis scales sizes it.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::max(std::fabs(radius_) * across, 1e-4f);
    // Bullet takes the length between the cap centres, so both caps come off: height 2 and radius
    // 0.5 at scale 1 leave 1. A height below the diameter leaves 0, which is a sphere.
    float cylinder = std::max(std::fabs(height_) * along - 2.0f * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace engine
