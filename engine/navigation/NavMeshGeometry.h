#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Scene;
struct NavMeshBuildSettings;

// The triangles a navigation mesh is built from: every enabled, solid, static collider of a
// scene (no rigid body, not a trigger, on an active object) in world space. Boxes and meshes
// give their faces; spheres and capsules their bounding boxes.
struct NavMeshGeometry {
    std::vector<float> vertices;  // x, y, z of each vertex
    std::vector<int> triangles;   // three vertex indices each, front face up in Recast's sense

    static NavMeshGeometry FromScene(const Scene& scene);
    void AddCollider(const Collider& collider);
    void AddBox(const Vector3 corners[8]);

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return triangles.empty(); }
    // A fingerprint of the geometry and the settings: a baked mesh made from other input is stale.
    std::uint64_t Fingerprint(const NavMeshBuildSettings& settings) const;
};

}  // namespace engine
