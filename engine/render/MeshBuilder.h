#pragma once

#include <string>

#include "engine/render/MeshData.h"

namespace engine {

// The built-in shapes, centred on the origin in the engine's axes (x right, y up, z forward).
class MeshBuilder {
public:
    // Each face split into cells x cells squares; unsplit (12 triangles a cube) drew every pose
    // the benchmarks try (inside a room, far away, a hand from a wall, walking) faster than 8 x 8.
    static constexpr int kCubeCells = 1;
    static MeshData Cube(int cells = kCubeCells);     // 1 m on each side
    static MeshData Sphere(int slices, int stacks);   // 1 m across
    static MeshData Capsule(int slices, int stacks);  // 2 m tall, 1 m across
    static MeshData Cylinder(int slices);             // 2 m tall, 1 m across, capped
    static MeshData Plane();                          // 10 m square, facing up
    static MeshData Quad();                           // 1 m square, facing -z (towards a default camera)
    // The shape of that name ("Cube", "Sphere", ...); false for any other name.
    static bool Named(const std::string& name, MeshData& out, int cubeCells = kCubeCells);
};

}  // namespace engine
