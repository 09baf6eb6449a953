#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<BoxCollider> kBoxCollider("BoxCollider", [](auto& t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
    t.Field("size", &BoxCollider::size);
});
}  // namespace

void BoxCollider::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(size.x);
    key.push_back(size.y);
    key.push_back(size.z);
}

bool BoxCollider::ShapeKeyMatches(const float* key, std::size_t count) const {
    return count == 3 && key[0] == size.x && key[1] == size.y && key[2] == size.z;
}

void BoxCollider::RestoreShapeKey(const float* key) { size = Vector3(key[0], key[1], key[2]); }

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) {
    constexpr float kThinnest = 1e-4f;
    Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    btVector3 extents(std::max(std::fabs(half.x), kThinnest), std::max(std::fabs(half.y), kThinnest),
                      std::max(std::fabs(half.z), kThinnest));
    return std::make_unique<btBoxShape>(extents);
}

}  // namespace engine
