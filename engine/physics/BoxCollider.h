#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of edge lengths `size` about `center`, in the object's local axes.
class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

protected:
    void AppendShapeKey(std::vector<float>& key) const override;
    bool ShapeKeyMatches(const float* key, std::size_t count) const override;
    void RestoreShapeKey(const float* key) override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
};

}  // namespace engine
