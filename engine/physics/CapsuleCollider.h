#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule about `center` along local axis `direction` (0 = X, 1 = Y, 2 = Z): `height` from
// end to end, caps included, and `radius`.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
