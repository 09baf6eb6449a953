#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/GlProgram.h"

namespace engine {

class NavMesh;

// Draws a navigation mesh over the scene (the host's --nav-debug): its triangles in a
// see-through green a little above the ground, their edges darker. The triangles are uploaded
// once per mesh.
class NavMeshDrawer {
public:
    NavMeshDrawer();
    ~NavMeshDrawer();
    NavMeshDrawer(const NavMeshDrawer&) = delete;
    NavMeshDrawer& operator=(const NavMeshDrawer&) = delete;

    // Draws into the bound frame buffer with the scene's depth, from `viewProjection`.
    void Draw(const NavMesh& mesh, const float* viewProjection);
    int trianglesDrawn() const { return trianglesDrawn_; }

private:
    void Upload(const NavMesh& mesh);

    GlProgram program_;
    int viewProjUniform_ = -1, colorUniform_ = -1;
    unsigned vao_ = 0, buffer_ = 0;
    const NavMesh* uploaded_ = nullptr;
    std::vector<Vector3> triangles_;
    int trianglesDrawn_ = 0;
};

}  // namespace engine
