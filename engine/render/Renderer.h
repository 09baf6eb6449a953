#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class GlyphAtlas;
class MeshLibrary;
class Runtime;
class NavMeshDrawer;
class SceneDrawer;
class SpriteBatch;
class TextureCache;
class UiDrawer;
class Window;

// Draws each frame of one runtime (in its PostLate phase): the 3D scene from the main camera,
// then the interface over it, then the loading screen over everything, into a frame of the
// screen's size that is shown in the window and kept for screenshots. Made by the window host
// once its GL context exists; the headless host has none.
class Renderer : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::PostLate, 100}};

    struct Settings {
        std::string contentDir;
        std::string fontPath;  // empty: DejaVu Sans from the system
    };

    Renderer(Runtime& runtime, Window& window, Settings settings);
    ~Renderer() override;
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    // Draws a frame now (Run does this and shows it in the window).
    void DrawFrame();

    // The last drawn frame as RGBA rows, top row first.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Writes the last drawn frame as a PNG; false with a reason.
    bool SaveScreenshot(const std::string& path, std::string& error);

    // The glyphs of the font at this pixel size, baked on first use; null without a font.
    const GlyphAtlas* Atlas(int pixelSize);

    long long framesDrawn() const { return framesDrawn_; }
    // How finely cubes are split; before the first frame (the benchmarks compare the two).
    void SetCubeCells(int cells);
    int drawCalls() const;

private:
    void EnsureTarget(int width, int height);
    void DestroyTarget();
    // The active scene's navigation mesh over the scene, when asked to draw it.
    void DrawNavMesh();

    Runtime& runtime_;
    Window& window_;
    Settings settings_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SceneDrawer> scene_;
    std::unique_ptr<NavMeshDrawer> navMesh_;  // made when the mesh is first drawn
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<UiDrawer> ui_;
    std::vector<unsigned char> font_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    long long framesDrawn_ = 0;
};

}  // namespace engine
