#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule about `center` along local axis `direction` (0 = X, 1 = Y, 2 = Z): `height` from
// end to end, caps included, and `radius`.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    void AppendShapeKey(std::vector<float>& key) const override;
    bool ShapeKeyMatches(const float* key, std::size_t count) const override;
    void RestoreShapeKey(const float* key) override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
};

}  // namespace engine
