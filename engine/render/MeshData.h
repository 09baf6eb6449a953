#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Triangles on the CPU: interleaved position (3), normal (3) and texture coordinate (2).
struct MeshData {
    struct Vertex {
        float px, py, pz;
        float nx, ny, nz;
        float u, v;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
