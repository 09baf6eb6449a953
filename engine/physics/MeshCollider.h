#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh in the object's local space: `vertices` holds x, y, z of each vertex
// and `triangles` three vertex indices per triangle, wound clockwise seen from the front (rays
// meet the front side only). It never becomes a part of a rigid body; it stays where its
// transform puts it.
class MeshCollider : public Collider {
public:
    const std::vector<float>& vertices() const { return vertices_; }
    void SetVertices(std::vector<float> vertices);
    const std::vector<float>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<float> triangles);

    void SetMesh(const std::vector<Vector3>& points, const std::vector<int>& indices);
    Rigidbody* attachedRigidbody() const override { return nullptr; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;

private:
    std::vector<float> vertices_;
    std::vector<float> triangles_;
};

}  // namespace engine
