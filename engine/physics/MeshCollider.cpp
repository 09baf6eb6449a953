/*
 * Builds a static Bullet triangle mesh from flat arrays of coordinates and indices. The setters
 * store the arrays and mark the shape dirty; indices are checked against the vertices only in
 * BuildShape, so the two arrays can be set one after the other even if they do not match in
 * between.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

namespace {

const TypeRegistration<MeshCollider> kMeshCollider("MeshCollider", [](auto& t) {
    t.template Base<Collider>();
    t.Property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices);
    t.Property("triangles", &MeshCollider::triangles, &MeshCollider::SetTriangles);
});

// A triangle mesh shape that keeps its triangles with it.
struct OwnedMeshShape : btBvhTriangleMeshShape {
    // Bullet's shape keeps only a raw pointer to the mesh, so the mesh must live as long as the
    // shape. The base is initialised first, while the argument still owns the mesh.
    OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh) : btBvhTriangleMeshShape(mesh.get(), true), triangles(std::move(mesh)) {}
    std::unique_ptr<btTriangleMesh> triangles;
};

}  // namespace

void MeshCollider::SetVertices(std::vector<float> vertices) {
    if (vertices == vertices_ || !AcceptSize(std::all_of(vertices.begin(), vertices.end(), [](float f) { return std::isfinite(f); })))
        return;
    vertices_ = std::move(vertices);
    ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<float> triangles) {
    if (triangles == triangles_) return;
    triangles_ = std::move(triangles);  // indices that name no vertex are left out when the shape is built
    ShapeChanged();
}

void MeshCollider::SetMesh(const std::vector<Vector3>& points, const std::vector<int>& indices) {
    std::vector<float> vertices, triangles;
    for (const Vector3& p : points) {
        vertices.push_back(p.x);
        vertices.push_back(p.y);
        vertices.push_back(p.z);
    }
    // Floats hold whole numbers exactly up to 16,777,216, which bounds the indices that are sure
    // to survive the conversion.
    for (int i : indices) triangles.push_back(static_cast<float>(i));
    SetVertices(std::move(vertices));
    SetTriangles(std::move(triangles));
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    // Rounds down: one or two leftover coordinates make no vertex.
    std::size_t vertexCount = vertices_.size() / 3;
    bool warned = false;
    // An incomplete last triangle is dropped, so 7 indices give 2 triangles. Adding to i instead
    // of subtracting from the size keeps an empty array from wrapping round.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        btVector3 corners[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            float index = triangles_[i + static_cast<std::size_t>(k)];
            // The negated comparison also rejects NaN, and the floor test rejects fractions such
            // as 1.5. With 4 vertices, index 3 passes and 4 does not.
            if (!(index >= 0.0f) || index != std::floor(index) || static_cast<std::size_t>(index) >= vertexCount) {
                ok = false;
                break;
            }
            std::size_t v = static_cast<std::size_t>(index) * 3;
            // The scale is baked into the corners, so a new scale needs a new mesh.
            corners[k] = btVector3(vertices_[v] * scale.x, vertices_[v + 1] * scale.y, vertices_[v + 2] * scale.z);
        }
        if (!ok) {
            if (!warned) Log::Warning("A mesh collider triangle names a vertex that does not exist; it was left out.", this);
            warned = true;
            continue;
        }
        mesh->addTriangle(corners[0], corners[1], corners[2], false);
    }
    if (mesh->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();  // meets nothing
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
