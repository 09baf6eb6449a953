/*
 * Owns the GL objects of one runtime's picture and draws each frame into an off-screen frame
 * buffer of the screen's size. DrawFrame layers the scene, the navigation mesh and the interface
 * in that order; Run then copies the result to the window, or waits for the GPU when there is no
 * window to show it in. Because the picture stays in that frame buffer, ReadPixels and
 * SaveScreenshot can fetch it after the frame. Everything here needs the GL context to be current.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>

#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/platform/Log.h"
#include "engine/core/platform/Screen.h"
#include "engine/window/Window.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/NavMeshDrawer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiDrawer.h"

namespace engine {

namespace {
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

Renderer::Renderer(Runtime& runtime, Window& window, Settings settings)
    : runtime_(runtime), window_(window), settings_(std::move(settings)) {
    // The drawers hold references to the mesh library and the texture cache, so those two are made
    // first.
    meshes_ = std::make_unique<MeshLibrary>(settings_.contentDir);
    textures_ = std::make_unique<TextureCache>(settings_.contentDir);
    scene_ = std::make_unique<SceneDrawer>(*meshes_, *textures_);
    batch_ = std::make_unique<SpriteBatch>();
    ui_ = std::make_unique<UiDrawer>(*this, *batch_, *textures_);
    std::string fontPath = settings_.fontPath.empty() ? kDefaultFont : settings_.fontPath;
    std::ifstream font(fontPath, std::ios::binary);
    // An unreadable file just leaves font_ empty, which Atlas tests before baking. The scene is
    // drawn as usual without a font.
    font_.assign(std::istreambuf_iterator<char>(font), std::istreambuf_iterator<char>());
    if (font_.empty()) Log::Error("Render: the font " + fontPath + " cannot be read; texts are not drawn");
}

// Releases the users before what they refer to: the interface before the batch, the scene before
// textures and meshes. Relying on member order would not do that, as members are destroyed in
// reverse of their declaration.
Renderer::~Renderer() {
    atlases_.clear();
    ui_.reset();
    batch_.reset();
    navMesh_.reset();
    scene_.reset();
    textures_.reset();
    meshes_.reset();
    DestroyTarget();
}

const GlyphAtlas* Renderer::Atlas(int pixelSize) {
    if (auto it = atlases_.find(pixelSize); it != atlases_.end()) return it->second.get();
    // Creates an empty slot first, so a size that fails to bake is logged once and later calls
    // find the null entry instead of baking again.
    auto& slot = atlases_[pixelSize];
    if (font_.empty()) return nullptr;
    auto atlas = std::make_unique<GlyphAtlas>();
    if (!atlas->Bake(font_.data(), pixelSize)) {
        Log::Error("Render: the font cannot be baked at " + std::to_string(pixelSize) + " px");
        return nullptr;
    }
    slot = std::move(atlas);
    return slot.get();
}

// Rebuilds the target when the size changes, and otherwise returns without touching the frame
// buffer binding. Callers therefore have to bind it themselves.
void Renderer::EnsureTarget(int width, int height) {
    if (framebuffer_ && width == targetWidth_ && height == targetHeight_) return;
    DestroyTarget();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render: the frame buffer of " + std::to_string(width) + "x" + std::to_string(height) + " is not complete");
    targetWidth_ = width;
    targetHeight_ = height;
}

void Renderer::DestroyTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    // Zero marks the target as missing, which makes EnsureTarget build a new one and ReadPixels
    // return false.
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
    targetWidth_ = targetHeight_ = 0;
}

void Renderer::DrawFrame() {
    int width = Screen::width(), height = Screen::height();
    EnsureTarget(width, height);
    // Needed on each frame, since Run leaves the window's frame buffer bound for drawing after its
    // copy.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    scene_->Draw(runtime_.Get<RenderWorld>(), Camera::main(runtime_), width, height);
    DrawNavMesh();
    ui_->Draw(runtime_, width, height);
    ++framesDrawn_;
}

void Renderer::DrawNavMesh() {
    NavigationSystem* navigation = runtime_.Find<NavigationSystem>();
    // Without a view this frame, the scene's matrix would still be that of an earlier frame, or
    // not set at all.
    if (!navigation || !navigation->debugDraw() || !scene_->hasView()) return;
    NavMesh* mesh = navigation->ActiveMesh();
    if (!mesh) return;
    if (!navMesh_) navMesh_ = std::make_unique<NavMeshDrawer>();
    navMesh_->Draw(*mesh, scene_->viewProjection());
}

void Renderer::Run(FramePhase) {
    DrawFrame();
    if (window_.offscreen()) {
        // No swap ends an offscreen frame: without a finish the driver queues frame after frame
        // (megabytes each at 1920x1080), and the frame's time would end before its drawing does.
        glFinish();
        return;
    }
    // Shown in the window, scaled to its size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Frame buffer 0 is the window's own. The copy stretches when the sizes differ: a 1280x720
    // frame fills a 1920x1080 window.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, window_.width(), window_.height(), GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    window_.Present();
}

void Renderer::SetCubeCells(int cells) { meshes_->SetCubeCells(cells); }

// The two draws of the navigation mesh overlay are not part of this sum.
int Renderer::drawCalls() const { return scene_->drawCalls() + batch_->drawCalls(); }

bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!framebuffer_) return false;
    width = targetWidth_;
    height = targetHeight_;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows come without padding, which the width * 4 row size below depends on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom to top; images run top to bottom.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 change places,
    // and row 2 stays; going the full height would swap them all back.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        error = "no frame has been drawn yet";
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
