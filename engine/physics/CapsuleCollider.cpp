#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<CapsuleCollider> kCapsuleCollider("CapsuleCollider", [](auto& t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction).Range(0.0f, 2.0f);
});
}  // namespace

void CapsuleCollider::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(radius);
    key.push_back(height);
    key.push_back(static_cast<float>(direction));
}

bool CapsuleCollider::ShapeKeyMatches(const float* key, std::size_t count) const {
    return count == 3 && key[0] == radius && key[1] == height && key[2] == static_cast<float>(direction);
}

void CapsuleCollider::RestoreShapeKey(const float* key) {
    radius = key[0];
    height = key[1];
    direction = static_cast<int>(key[2]);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) {
    int axis = Mathf::Clamp(direction, 0, 2);
    float along = scale[axis];
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::max(std::fabs(radius) * across, 1e-4f);
    float cylinder = std::max(std::fabs(height) * along - 2.0f * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace engine
