/*
 * Draws a navigation mesh in two passes over one vertex buffer: filled triangles, then the same
 * triangles as lines. Draw uploads when it is given another mesh than last time, and the shader
 * lifts the points 0.03 along y to clear the ground they lie on. It relies on the depth the scene
 * has already written to the bound frame buffer.
 */
#include "engine/render/NavMeshDrawer.h"

#include <epoxy/gl.h>

#include "engine/navigation/NavMesh.h"

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPosition + vec3(0.0, 0.03, 0.0), 1.0); }
)";

const char* kFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

}  // namespace

NavMeshDrawer::NavMeshDrawer() {
    program_.Build("navmesh", kVertex, kFragment);
    viewProjUniform_ = program_.Uniform("uViewProj");
    colorUniform_ = program_.Uniform("uColor");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
}

NavMeshDrawer::~NavMeshDrawer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void NavMeshDrawer::Upload(const NavMesh& mesh) {
    triangles_.clear();
    // The list is flat, three points per triangle, so 12 points make 4 triangles. It stays in
    // memory after the upload because Draw takes its vertex count from it.
    mesh.Triangles(triangles_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles_.size() * sizeof(Vector3)), triangles_.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindVertexArray(0);
    uploaded_ = &mesh;
}

void NavMeshDrawer::Draw(const NavMesh& mesh, const float* viewProjection) {
    trianglesDrawn_ = 0;
    if (!program_.valid()) return;
    if (uploaded_ != &mesh) Upload(mesh);
    if (triangles_.empty()) return;
    const auto count = static_cast<GLsizei>(triangles_.size());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth is tested but not written, so the see-through fill hides nothing drawn later. It must
    // be switched on again below, since glClear leaves the depth buffer untouched while the mask
    // is off.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProjUniform_, 1, GL_FALSE, viewProjection);
    glBindVertexArray(vao_);
    glUniform4f(colorUniform_, 0.1f, 0.85f, 0.3f, 0.45f);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glUniform4f(colorUniform_, 0.0f, 0.35f, 0.1f, 0.9f);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    trianglesDrawn_ = count / 3;
}

}  // namespace engine
