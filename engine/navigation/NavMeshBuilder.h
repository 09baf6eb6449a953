#pragma once

#include <string>
#include <vector>

namespace engine {

struct NavMeshBuildSettings;
struct NavMeshGeometry;

// Recast's build of one navigation mesh tile from triangles: rasterise, filter what the agent
// cannot stand on or under, erode by its radius, partition into regions, trace contours, make
// polygons with height detail, and pack them as Detour's tile data.
class NavMeshBuilder {
public:
    // The packed tile (Detour's format); empty with `error` set when nothing walkable was found
    // or a step failed.
    static std::vector<unsigned char> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                            std::string& error);
};

}  // namespace engine
