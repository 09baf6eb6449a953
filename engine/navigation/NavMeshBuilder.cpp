/*
 * Turns collider triangles into one packed Detour tile by running Recast's stages in sequence,
 * each reading what earlier ones left in RecastParts. Lengths arrive in metres and are mostly
 * converted to cells in rcConfig; Detour's parameters at the end take the agent's metre values
 * again. A failure sets `error` and returns an empty vector, and RecastParts frees whatever had
 * been allocated by then.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace engine {

namespace {

// Recast's objects, freed with their own calls.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Detour's query filter passes over polygons with no flag bits set, so walkable ones need at least
// one.
constexpr unsigned short kWalkFlag = 1;

}  // namespace

std::vector<unsigned char> NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s,
                                                 std::string& error) {
    if (geometry.empty()) {
        error = "no static colliders";
        return {};
    }
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    // Two cells span the radius while it is 0.1 m or more: 0.3 gives 0.15 m cells. Below that, the
    // 0.05 m floor stops the grid from growing finer.
    cfg.cs = std::max(0.05f, s.agentRadius / 2.0f);
    cfg.ch = 0.02f;  // the mesh lies up to two cells above the ground it was built from
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so rounding errs towards less walkable
    // ground: 1.8 m becomes 90 cells, a 0.3 m climb 15 and a 0.3 m radius 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 0.6f;  // in cells: corners cut less than this into the clearance
    // Region areas are in cells, so they scale with the agent: at 0.15 m cells, 64 is 1.44 square
    // metres and 400 is 9. Recast drops isolated regions under the first and tries to merge those
    // under the second into a neighbour.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    const float* verts = geometry.vertices.data();
    const int nverts = geometry.vertexCount();
    const int* tris = geometry.triangles.data();
    const int ntris = geometry.triangleCount();
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied in 64 bits, since two int sizes could overflow. At 0.15 m cells the limit is
    // reached at 600 m by 600 m.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > 4000ll * 4000ll) {
        error = "the scene's extent is not a buildable size";
        return {};
    }

    rcContext ctx(false);
    RecastParts parts;
    parts.solid = rcAllocHeightfield();
    if (!parts.solid || !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                             cfg.ch)) {
        error = "out of memory for the height field";
        return {};
    }
    // Marking writes just the triangles within the slope limit; zero leaves the rest unwalkable,
    // yet they are still rasterised and take up space.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *parts.solid, cfg.walkableClimb)) {
        error = "rasterising failed";
        return {};
    }
    // Low obstacles come first: this makes walkable what the agent can step onto, such as a kerb,
    // and the ledge and headroom filters must then judge those spans too.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);

    parts.compact = rcAllocCompactHeightfield();
    // Erosion has to precede the distance field, which measures from the edge of what is still
    // walkable, and the regions grow from that field.
    if (!parts.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact) || !rcBuildDistanceField(&ctx, *parts.compact) ||
        !rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "partitioning the walkable area failed";
        return {};
    }
    parts.contours = rcAllocContourSet();
    if (!parts.contours || !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                            *parts.contours)) {
        error = "tracing contours failed";
        return {};
    }
    parts.polys = rcAllocPolyMesh();
    if (!parts.polys || !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys)) {
        error = "making polygons failed";
        return {};
    }
    parts.detail = rcAllocPolyMeshDetail();
    if (!parts.detail || !rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist,
                                                cfg.detailSampleMaxError, *parts.detail)) {
        error = "making the height detail failed";
        return {};
    }
    if (parts.polys->npolys == 0) {
        error = "nothing is walkable";
        return {};
    }
    for (int i = 0; i < parts.polys->npolys; ++i)
        parts.polys->flags[i] = parts.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof params);
    // These pointers borrow Recast's arrays, so `parts` must outlive the packing call. Vertices
    // are in cells; bmin, cs and ch place them in the world.
    params.verts = parts.polys->verts;
    params.vertCount = parts.polys->nverts;
    params.polys = parts.polys->polys;
    params.polyAreas = parts.polys->areas;
    params.polyFlags = parts.polys->flags;
    params.polyCount = parts.polys->npolys;
    params.nvp = parts.polys->nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, parts.polys->bmin);
    rcVcopy(params.bmax, parts.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "packing the tile failed (too many vertices for one tile?)";
        return {};
    }
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace engine
