#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` about `center`; the largest axis of the world scale scales it.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    void AppendShapeKey(std::vector<float>& key) const override;
    bool ShapeKeyMatches(const float* key, std::size_t count) const override;
    void RestoreShapeKey(const float* key) override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
};

}  // namespace engine
