/*
 * Draws the enabled mesh renderers with one lit shader, using instancing to keep draw calls few.
 * Draw clears the frame, builds the view from the camera, gathers one item per drawable renderer,
 * sorts the items so equal mesh and texture pairs are adjacent, and issues one instanced draw for
 * each such run. Per-instance data goes into a single buffer in sorted order, so a run is a
 * contiguous slice of it. The view matrix is kept for overlays, which must check hasView first.
 */
#include "engine/render/SceneDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Locations 0 to 2 come from the mesh's own vertex buffer, 3 to 8 from the instance buffer. The
// four iModel vectors are the columns of the model matrix.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iInverseScale2;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * model * vec4(aPosition, 1.0);
    // model = T R S: the normal turns with R and scales with S^-1, which is (R S) S^-2.
    vNormal = mat3(model) * (aNormal * iInverseScale2.xyz);
    vUv = aUv;
    vColor = iColor;
}
)";

// uLightDir points the way the light travels, hence the minus: light going straight down on an
// upward normal gives a dot of 1, and surfaces turned away get ambient light alone.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
uniform bool uTextured;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 base = uTextured ? vColor.rgb * texture(uTexture, vUv).rgb : vColor.rgb;
    fragColor = vec4(base * (uAmbient + uLightColor * diffuse), 1.0);
}
)";

glm::vec3 Glm(const Vector3& v) { return {v.x, v.y, v.z}; }

// Catches NaN and infinity before clamping, because a NaN would pass through std::clamp and spoil
// the whole matrix.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

SceneDrawer::SceneDrawer(MeshLibrary& meshes, TextureCache& textures) : meshes_(meshes), textures_(textures) {
    program_.Build("scene", kVertex, kFragment);
    viewProjUniform_ = program_.Uniform("uViewProj");
    lightDirUniform_ = program_.Uniform("uLightDir");
    lightColorUniform_ = program_.Uniform("uLightColor");
    ambientUniform_ = program_.Uniform("uAmbient");
    textureUniform_ = program_.Uniform("uTexture");
    texturedUniform_ = program_.Uniform("uTextured");
    glGenBuffers(1, &instanceBuffer_);
    items_.reserve(256);
    instances_.reserve(256);
}

SceneDrawer::~SceneDrawer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

void SceneDrawer::Draw(const RenderWorld& world, const Camera* camera, int width, int height) {
    drawCalls_ = 0;
    instancesDrawn_ = 0;
    Color sky = camera ? camera->backgroundColor : Color(0.2f, 0.2f, 0.2f);
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Stays false on the early return below, so a frame with no camera or no shader is just the
    // cleared background.
    hasView_ = false;
    if (!camera || !program_.valid()) return;

    // The view: the camera's pose inverted, then z flipped (GL looks down -z, the engine +z).
    Transform* ct = camera->transform();
    Quaternion cq = ct->rotation();
    glm::mat4 camPose = glm::translate(glm::mat4(1.0f), Glm(ct->position())) * glm::mat4_cast(glm::quat(cq.w, cq.x, cq.y, cq.z));
    // A point 5 units ahead of the camera has z = +5 in its space, and the flip makes it -5, where
    // glm::perspective expects visible points.
    glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(camPose);
    float fov = std::clamp(Finite(camera->fieldOfView, 60.0f), 1.0f, 179.0f);
    float nearPlane = std::max(Finite(camera->nearClipPlane, 0.3f), 0.001f);
    // Keeps far at least 1% beyond near, as equal planes would make the projection divide by zero.
    float farPlane = std::max(Finite(camera->farClipPlane, 1000.0f), nearPlane * 1.01f);
    glm::mat4 proj = glm::perspective(glm::radians(fov), static_cast<float>(width) / static_cast<float>(height), nearPlane, farPlane);
    glm::mat4 viewProj = proj * view;
    std::copy(glm::value_ptr(viewProj), glm::value_ptr(viewProj) + 16, viewProj_);
    hasView_ = true;

    const Vector3 eye = ct->position();
    items_.clear();
    for (const MeshRenderer* r : world.renderers()) {
        if (!r->isActiveAndEnabled()) continue;
        // The first request for a name loads and uploads the mesh during this frame; later frames
        // get it from the library's map.
        const MeshLibrary::Gpu* mesh = meshes_.Get(r->mesh);
        if (!mesh) continue;
        Transform* t = r->transform();
        Quaternion q = t->rotation();
        Vector3 scale = t->lossyScale();
        glm::mat4 model = glm::translate(glm::mat4(1.0f), Glm(t->position())) *
                          glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) * glm::scale(glm::mat4(1.0f), Glm(scale));

        Vector3 position = t->position();
        // The squared distance is enough for ordering and saves a square root.
        Item item{mesh->id, textures_.Get(r->texture).id, mesh, (position - eye).sqrMagnitude(), {}};
        // For a scale of (2, 1, 1) the x factor is 0.25, and the model matrix multiplies by 2
        // again, leaving 0.5, the inverse scale a normal needs. An axis scaled to almost nothing
        // gives 0 instead of a huge or infinite value.
        auto inverseSquare = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / (v * v) : 0.0f; };
        item.instance.inverseScale2[0] = inverseSquare(scale.x);
        item.instance.inverseScale2[1] = inverseSquare(scale.y);
        item.instance.inverseScale2[2] = inverseSquare(scale.z);
        std::copy(glm::value_ptr(model), glm::value_ptr(model) + 16, item.instance.model);
        item.instance.color[0] = r->color.r;
        item.instance.color[1] = r->color.g;
        item.instance.color[2] = r->color.b;
        item.instance.color[3] = 1.0f;
        items_.push_back(item);
    }
    // Mesh and texture lead the order because the loop below merges neighbours only. Cube, sphere,
    // cube with one texture become cube, cube, sphere: two draws instead of three.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Within a draw, near things first: the depth test then spares the shading of what they hide.
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.distance < b.distance;
    });
    instances_.clear();
    // Copied after sorting, so that index i means the same object in items_ and instances_; the
    // offsets below count on it.
    for (const Item& item : items_) instances_.push_back(item.instance);

    const Light* light = world.mainLight();
    Vector3 dir = light ? light->transform()->forward() : Vector3(0.3f, -1.0f, 0.4f).normalized();
    float intensity = light ? light->intensity : 0.9f;
    Color lightColor = light ? light->color : Color::white();
    const RenderSettings* settings = world.activeSettings();
    Color ambient = settings ? settings->ambientLight : Color(0.35f, 0.37f, 0.42f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides of a triangle are drawn, so the reversed winding that the z flip or a negative
    // scale brings hides nothing.
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProjUniform_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(lightDirUniform_, dir.x, dir.y, dir.z);
    glUniform3f(lightColorUniform_, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
    glUniform3f(ambientUniform_, ambient.r, ambient.g, ambient.b);
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    std::size_t bytes = instances_.size() * sizeof(Instance);
    if (bytes > instanceBytes_) {
        // Reserves twice the need, so a slowly growing scene does not reallocate every frame: 300
        // instances make room for 600. The buffer never shrinks.
        instanceBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (std::size_t first = 0; first < items_.size();) {
        std::size_t end = first;
        while (end < items_.size() && items_[end].meshId == items_[first].meshId && items_[end].texture == items_[first].texture)
            ++end;
        const auto* mesh = static_cast<const MeshLibrary::Gpu*>(items_[first].mesh);
        glBindVertexArray(mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The draw call takes no first instance, so the attribute pointers are moved to where the
        // run starts: a run beginning at item 3 starts 3 * sizeof(Instance) bytes in.
        std::size_t base = first * sizeof(Instance);
        for (GLuint k = 0; k < 6; ++k) {
            glEnableVertexAttribArray(3 + k);
            // Six vec4 attributes of 16 bytes follow one another: the model matrix at 0, 16, 32
            // and 48, the colour at 64, the inverse squared scale at 80. Instance must keep its
            // members in this order.
            glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + k * 4 * sizeof(float)));
            // A divisor of 1 advances these attributes once per instance, not once per vertex.
            glVertexAttribDivisor(3 + k, 1);
        }
        glBindTexture(GL_TEXTURE_2D, items_[first].texture);
        // Runs that use the plain white texture skip sampling and take the colour alone.
        glUniform1i(texturedUniform_, items_[first].texture != textures_.white().id);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - first));
        ++drawCalls_;
        instancesDrawn_ += static_cast<int>(end - first);
        first = end;
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
