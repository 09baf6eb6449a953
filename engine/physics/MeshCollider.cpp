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
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("vertices", &MeshCollider::vertices);
    t.Field("triangles", &MeshCollider::triangles);
});

// A triangle mesh shape that keeps its triangles with it.
struct OwnedMeshShape : btBvhTriangleMeshShape {
    OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh) : btBvhTriangleMeshShape(mesh.get(), true), triangles(std::move(mesh)) {}
    std::unique_ptr<btTriangleMesh> triangles;
};

}  // namespace

void MeshCollider::SetMesh(const std::vector<Vector3>& points, const std::vector<int>& indices) {
    vertices.clear();
    triangles.clear();
    for (const Vector3& p : points) {
        vertices.push_back(p.x);
        vertices.push_back(p.y);
        vertices.push_back(p.z);
    }
    for (int i : indices) triangles.push_back(static_cast<float>(i));
}

void MeshCollider::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(static_cast<float>(vertices.size()));
    key.insert(key.end(), vertices.begin(), vertices.end());
    key.push_back(static_cast<float>(triangles.size()));
    key.insert(key.end(), triangles.begin(), triangles.end());
}

bool MeshCollider::ShapeKeyMatches(const float* key, std::size_t count) const {
    if (count != vertices.size() + triangles.size() + 2 || key[0] != static_cast<float>(vertices.size())) return false;
    if (!std::equal(vertices.begin(), vertices.end(), key + 1)) return false;
    const float* t = key + 1 + vertices.size();
    return t[0] == static_cast<float>(triangles.size()) && std::equal(triangles.begin(), triangles.end(), t + 1);
}

void MeshCollider::RestoreShapeKey(const float* key) {
    auto vertexCount = static_cast<std::size_t>(key[0]);
    vertices.assign(key + 1, key + 1 + vertexCount);
    const float* t = key + 1 + vertexCount;
    auto indexCount = static_cast<std::size_t>(t[0]);
    triangles.assign(t + 1, t + 1 + indexCount);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    std::size_t vertexCount = vertices.size() / 3;
    bool warned = false;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        btVector3 corners[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            float index = triangles[i + static_cast<std::size_t>(k)];
            if (!(index >= 0.0f) || index != std::floor(index) || static_cast<std::size_t>(index) >= vertexCount) {
                ok = false;
                break;
            }
            std::size_t v = static_cast<std::size_t>(index) * 3;
            corners[k] = btVector3(vertices[v] * scale.x, vertices[v + 1] * scale.y, vertices[v + 2] * scale.z);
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
