/*
 * Wraps a Detour navigation mesh built from one serialized tile and answers path, nearest-point
 * and height queries on it. FromData sets up the mesh, query, filter and result buffers that the
 * other methods rely on. Points are first snapped to a polygon, and a polygon reference of 0 means
 * that none was found. CalculatePath reuses the query's search nodes and the member buffers, so
 * calls on one object must not overlap.
 */
#include "engine/navigation/NavMesh.h"

#include <cstring>
#include <type_traits>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

// polys_ is handed to Detour as a dtPolyRef array; a Detour build with 64-bit references stops
// here at compile time.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "NavMesh keeps polygon references as unsigned int");

namespace {
// Size of the query's search node pool; a search that runs out of nodes ends with a partial path.
constexpr int kMaxNodes = 4096;
}

// Returns null and sets error on failure. The early returns let the destructor release whatever
// was already allocated.
std::unique_ptr<NavMesh> NavMesh::FromData(const std::vector<unsigned char>& data, std::string& error) {
    if (data.empty()) {
        error = "no tile data";
        return nullptr;
    }
    std::unique_ptr<NavMesh> out(new NavMesh());
    out->mesh_ = dtAllocNavMesh();
    out->query_ = dtAllocNavMeshQuery();
    if (!out->mesh_ || !out->query_) {
        error = "out of memory";
        return nullptr;
    }
    // Detour keeps (and frees) its own copy of the tile.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy) {
        error = "out of memory";
        return nullptr;
    }
    std::memcpy(copy, data.data(), data.size());
    dtStatus status = out->mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA);
    if (dtStatusFailed(status)) {
        // With DT_TILE_FREE_DATA the mesh owns the copy only once init succeeds, so after a
        // failure it is still ours to free.
        dtFree(copy);
        error = (status & DT_WRONG_MAGIC) ? "not a navigation tile"
                : (status & DT_WRONG_VERSION) ? "a tile of another Detour version"
                                              : "Detour refused the tile";
        return nullptr;
    }
    if (dtStatusFailed(out->query_->init(out->mesh_, kMaxNodes))) {
        error = "the query could not start";
        return nullptr;
    }
    out->filter_ = std::make_unique<dtQueryFilter>();
    // A polygon passes if it shares at least one flag with this mask, so one with no flags set is
    // still skipped.
    out->filter_->setIncludeFlags(0xffff);
    out->filter_->setExcludeFlags(0);
    out->polys_.resize(kMaxPathPolys);
    out->straight_.resize(kMaxCorners * 3);
    return out;
}

NavMesh::~NavMesh() {
    // The query points at the mesh, so it is released first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Finds a corridor of polygons, then pulls it into straight corners. corners is emptied first and
// filled only for Partial and Complete.
NavPathStatus NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
    corners.clear();
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    query_->findNearestPoly(start, kSnapExtents, filter_.get(), &startRef, startPt);
    // findNearestPoly can report success with nothing in the box, so the reference is tested, not
    // the status.
    if (!startRef) return NavPathStatus::NoStart;
    query_->findNearestPoly(end, kSnapExtents, filter_.get(), &endRef, endPt);
    if (!endRef) return NavPathStatus::NoEnd;
    int count = 0;
    dtStatus status =
        query_->findPath(startRef, endRef, startPt, endPt, filter_.get(), polys_.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return NavPathStatus::NoStart;
    // A corridor cut off at kMaxPathPolys may lack the partial flag, but its last polygon then
    // differs from endRef.
    bool partial = (status & DT_PARTIAL_RESULT) || polys_[static_cast<std::size_t>(count - 1)] != endRef;
    // A partial corridor ends in the polygon nearest the goal: its straight path ends at the
    // goal's closest point there.
    float goal[3] = {endPt[0], endPt[1], endPt[2]};
    if (partial) query_->closestPointOnPoly(polys_[static_cast<std::size_t>(count - 1)], endPt, goal, nullptr);
    int cornerCount = 0;
    status = query_->findStraightPath(startPt, goal, polys_.data(), count, straight_.data(), nullptr, nullptr,
                                      &cornerCount, kMaxCorners);
    if (dtStatusFailed(status)) return NavPathStatus::NoStart;
    for (int i = 0; i < cornerCount; ++i)
        corners.emplace_back(straight_[3 * i], straight_[3 * i + 1], straight_[3 * i + 2]);
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3& hit) {
    // Written as a negation so that NaN is refused too. hit is left untouched on every failure.
    if (!(maxDistance > 0.0f)) return false;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest);
    if (!ref) return false;
    Vector3 found(nearest[0], nearest[1], nearest[2]);
    // The search covers a box, whose corners lie beyond maxDistance: with 2, an offset of (1.5, 0,
    // 1.5) is inside the box, but 4.5 > 4 rejects it.
    if ((found - point).sqrMagnitude() > maxDistance * maxDistance) return false;
    hit = found;
    return true;
}

bool NavMesh::HeightAt(const Vector3& point, float& height) {
    const float center[3] = {point.x, point.y, point.z};
    // A thin, tall column: nearly no sideways reach, 1000 units up and down.
    const float extents[3] = {0.05f, 1000.0f, 0.05f};
    dtPolyRef ref = 0;
    float nearest[3];
    bool over = false;
    query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest, &over);
    // Without the over test, a point just outside an edge would get that edge's height.
    if (!ref || !over) return false;
    height = nearest[1];
    return true;
}

// Unlike SamplePosition, the reach is set per axis as half-extents and no distance check follows.
bool NavMesh::Clamp(const Vector3& point, const Vector3& extents, Vector3& onMesh) {
    const float center[3] = {point.x, point.y, point.z};
    const float half[3] = {extents.x, extents.y, extents.z};
    dtPolyRef ref = 0;
    float nearest[3];
    query_->findNearestPoly(center, half, filter_.get(), &ref, nearest);
    if (!ref) return false;
    onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

int NavMesh::polygonCount() const {
    // The const pointer selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh* mesh = mesh_;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Unused tile slots have no header. The count includes off-mesh connections, which
        // Triangles leaves out.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

// Appends three consecutive vertices per detail triangle; existing contents of out are kept.
void NavMesh::Triangles(std::vector<Vector3>& out) const {
    const dtNavMesh* mesh = mesh_;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            // Off-mesh connections are links without a surface and have no detail mesh, so they
            // must be skipped before detailMeshes is indexed.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& detail = tile->detailMeshes[i];
            for (int j = 0; j < detail.triCount; ++j) {
                // Each detail triangle takes four bytes: three vertex indices and one of edge
                // flags.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Indices below vertCount name the polygon's own corners, the rest its extra
                    // detail vertices: with 5 corners, index 3 reads poly.verts[3] and index 6
                    // reads detail vertex vertBase + 1.
                    const float* v = tri[k] < poly.vertCount
                                         ? &tile->verts[poly.verts[tri[k]] * 3]
                                         : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
                    out.emplace_back(v[0], v[1], v[2]);
                }
            }
        }
    }
}

}  // namespace engine
