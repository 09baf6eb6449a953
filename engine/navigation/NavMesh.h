#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// How a path query ended.
enum class NavPathStatus {
    Complete,  // the corners reach the destination
    Partial,   // the destination cannot be reached: the corners end at the nearest reachable point
    NoStart,   // the start is not on the mesh
    NoEnd,     // the destination is not on the mesh
};

// One scene's navigation mesh (a Detour tile) and its queries, over all areas. Queries use
// buffers made once, so asking for a path allocates nothing once the caller's corner list has
// room.
class NavMesh {
public:
    // Takes Detour's tile data; null with `error` set when Detour refuses it.
    static std::unique_ptr<NavMesh> FromData(const std::vector<unsigned char>& data, std::string& error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The corners of the straight path from `from` to `to` (both snapped onto the mesh within
    // kSnapExtents), start and end included; empty unless Complete or Partial.
    NavPathStatus CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);
    // The nearest point on the mesh within `maxDistance` of `point`.
    bool SamplePosition(const Vector3& point, float maxDistance, Vector3& hit);
    // The mesh's height below or above `point` (the polygon nearest to it in height that lies
    // under its x and z).
    bool HeightAt(const Vector3& point, float& height);
    // Keeps a walker on the mesh: the nearest point within `extents` (half sizes per axis),
    // with the mesh's detailed height.
    bool Clamp(const Vector3& point, const Vector3& extents, Vector3& onMesh);

    int polygonCount() const;
    // Every detail triangle of the mesh, three points each (debug drawing).
    void Triangles(std::vector<Vector3>& out) const;

    // Detour's own objects, for benchmarks that measure the raw queries.
    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* detourQuery() const { return query_; }
    const dtQueryFilter& filter() const { return *filter_; }

    static constexpr int kMaxPathPolys = 512;
    static constexpr int kMaxCorners = 128;
    static constexpr float kSnapExtents[3] = {2.0f, 3.0f, 2.0f};

private:
    NavMesh() = default;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<unsigned int> polys_;  // dtPolyRef
    std::vector<float> straight_;
};

}  // namespace engine
