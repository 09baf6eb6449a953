#pragma once

#include <vector>

#include "engine/render/GlProgram.h"

namespace engine {

class Camera;
class MeshLibrary;
class RenderWorld;
class TextureCache;

// Draws the 3D scene from a camera: every enabled mesh renderer on an active object, lit by the
// scene's directional light and ambient colour. Renderers are grouped by mesh and texture and
// each group is one instanced draw (a model matrix and a colour per instance). Buffers are
// reused between frames, so a warm frame allocates nothing.
class SceneDrawer {
public:
    SceneDrawer(MeshLibrary& meshes, TextureCache& textures);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Clears to the camera's background (a grey when there is no camera) and draws.
    void Draw(const RenderWorld& world, const Camera* camera, int width, int height);

    int drawCalls() const { return drawCalls_; }
    // The last drawn view's projection times view (column-major), for overlays drawn after
    // the scene; false when the last frame had no camera.
    bool hasView() const { return hasView_; }
    const float* viewProjection() const { return viewProj_; }
    int instancesDrawn() const { return instancesDrawn_; }

private:
    struct Instance {
        float model[16];
        float color[4];
        float inverseScale2[4];  // 1 / scale^2 per axis, for the normals
    };
    struct Item {
        int meshId;
        unsigned texture;
        const void* mesh;  // MeshLibrary::Gpu
        float distance;    // squared, from the camera
        Instance instance;
    };

    MeshLibrary& meshes_;
    TextureCache& textures_;
    GlProgram program_;
    int viewProjUniform_ = -1, lightDirUniform_ = -1, lightColorUniform_ = -1, ambientUniform_ = -1,
        textureUniform_ = -1, texturedUniform_ = -1;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceBytes_ = 0;
    std::vector<Item> items_;
    std::vector<Instance> instances_;
    int drawCalls_ = 0;
    int instancesDrawn_ = 0;
    float viewProj_[16] = {};
    bool hasView_ = false;
};

}  // namespace engine
