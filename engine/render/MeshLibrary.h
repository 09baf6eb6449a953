#pragma once

#include <map>
#include <string>

#include "engine/render/MeshBuilder.h"

namespace engine {

// The meshes on the GPU, by name: the built-in shapes and mesh files under the content folder,
// each uploaded once on first use. A file that cannot be read is logged once and not drawn.
class MeshLibrary {
public:
    struct Gpu {
        unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
        int id = 0;  // small number per mesh, for sorting draws
    };

    explicit MeshLibrary(std::string contentDir) : contentDir_(std::move(contentDir)) {}
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Null when the mesh cannot be had. The vertex array has attributes 0..2 (position,
    // normal, uv) bound; the caller adds its per-instance attributes.
    const Gpu* Get(const std::string& name);
    // How finely the built-in cube's faces are split (MeshBuilder::Cube), for a cube not yet uploaded.
    void SetCubeCells(int cells) { cubeCells_ = cells; }

private:
    std::string contentDir_;
    std::map<std::string, Gpu, std::less<>> meshes_;  // a failed name maps to an empty entry
    int nextId_ = 1;
    int cubeCells_ = MeshBuilder::kCubeCells;
};

}  // namespace engine
