#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of edge lengths `size` about `center`, in the object's local axes.
class BoxCollider : public Collider {
public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
