#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` about `center`; the largest axis of the world scale scales it.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
