// The renderer in this process, offscreen (SDL's offscreen driver, Mesa's software GL): scenes
// built in code, drawn, and read back.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/platform/Screen.h"
#include "engine/window/Window.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TempFolder.h"

namespace {

// The window, the screen and the row arithmetic in At share this size, so they have to change
// together.
constexpr int kW = 160, kH = 90;

// Gives each test an offscreen window, a runtime with a renderer, and a main camera with a blue
// background. Tests place shapes with Shape, draw with Frame and look at single pixels through At.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        engine::Window::Settings s;
        s.width = kW, s.height = kH, s.offscreen = true;
        // Where no offscreen window can be opened the test is skipped, not failed. The skip leaves
        // SetUp here, so renderer and camera stay null and the test body does not run.
        if (!window.Open(s, error)) GTEST_SKIP() << error;
        engine::Screen::SetSize(kW, kH);
        renderer = &runtime.Add<engine::Renderer>(runtime, window, engine::Renderer::Settings{content.path().string(), {}});
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        // Pure blue makes untouched background easy to tell from the shapes, which are drawn in
        // other colours.
        camera->backgroundColor = engine::Color(0, 0, 1);
    }
    // The screen size is static and outlives the fixture, so it is put back for the tests that
    // follow.
    void TearDown() override { engine::Screen::SetSize(1920, 1080); }

    // The mesh string doubles as the object's name. It may be a built-in shape or a path under the
    // content folder.
    engine::MeshRenderer* Shape(const std::string& mesh, const engine::Vector3& at, engine::Color color) {
        auto* r = engine::GameObject::Create(mesh)->AddComponent<engine::MeshRenderer>();
        r->transform()->SetPosition(at);
        r->mesh = mesh;
        r->color = color;
        return r;
    }
    // The pixel at (x, y) from the bottom-left after drawing a frame.
    std::vector<std::uint8_t> Frame() {
        // One step of the runtime draws one frame, so the pixels read back belong to the scene as
        // it is now.
        runtime.Step();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(rgba, w, h));
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        return rgba;
    }
    // Rows are stored top first while y counts from the bottom, so the row is flipped: (2, 2) is
    // row 87, byte (87 * 160 + 2) * 4 = 55688. The pointer looks into f and dies when that vector
    // is reassigned.
    static const std::uint8_t* At(const std::vector<std::uint8_t>& f, int x, int y) {
        return &f[(static_cast<std::size_t>(kH - 1 - y) * kW + x) * 4];
    }

    // Declared first, so it is destroyed last and the folder outlasts the renderer that was given
    // its path.
    testsupport::TempFolder content{"desa-render-content"};
    engine::Window window;  // outlives the runtime's renderer
    engine::Runtime runtime;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(RendererTest, AShapeInFrontOfTheCameraIsDrawnInItsColourAndHiddenWhenSwitchedOff) {
    engine::MeshRenderer* cube = Shape("Cube", engine::Vector3(0, 0, 3), engine::Color(1, 0, 0));
    auto frame = Frame();
    const std::uint8_t* centre = At(frame, kW / 2, kH / 2);
    // Lighting scales the colour, so the test asks for a clearly red pixel and not for a full 255.
    EXPECT_GT(centre[0], 60);  // lit red
    EXPECT_LT(centre[1], 10);
    EXPECT_LT(centre[2], 10);
    const std::uint8_t* corner = At(frame, 2, 2);  // the sky
    EXPECT_EQ(corner[2], 255);
    EXPECT_EQ(corner[0], 0);

    cube->SetEnabled(false);
    frame = Frame();
    EXPECT_EQ(At(frame, kW / 2, kH / 2)[2], 255);
    // The component is switched on again first, so that the inactive object alone has to hide the
    // cube.
    cube->SetEnabled(true);
    cube->gameObject()->SetActive(false);
    frame = Frame();
    EXPECT_EQ(At(frame, kW / 2, kH / 2)[2], 255);
}

// Eighteen shapes share three meshes, and shapes with the same mesh go out in a single draw call.
TEST_F(RendererTest, OneDrawPerMeshKindWhateverTheNumberOfShapes) {
    for (int i = 0; i < 12; ++i) Shape("Cube", engine::Vector3(static_cast<float>(i - 6), 0, 8), engine::Color(0, 1, 0));
    for (int i = 0; i < 5; ++i) Shape("Sphere", engine::Vector3(static_cast<float>(i - 2), 2, 8), engine::Color(1, 1, 0));
    Shape("Capsule", engine::Vector3(0, -2, 8), engine::Color(1, 0, 1));
    Frame();
    EXPECT_EQ(renderer->drawCalls(), 3);
}

TEST_F(RendererTest, ABadMeshOrTextureIsLoggedOnceAndTheRestIsDrawn) {
    engine::CaptureLogSink log;
    Shape("meshes/missing.obj", engine::Vector3(0, 0, 3), engine::Color(1, 1, 1));
    Shape("../../etc/passwd", engine::Vector3(0, 0, 3), engine::Color(1, 1, 1));
    // The quad stands nearer than the two broken shapes, in the middle of the picture.
    engine::MeshRenderer* textured = Shape("Quad", engine::Vector3(0, 0, 2), engine::Color(0, 1, 0));
    textured->texture = "textures/missing.png";
    // Four frames are drawn in all, so a message repeated per frame would be counted four times.
    for (int i = 0; i < 3; ++i) Frame();
    auto frame = Frame();
    EXPECT_EQ(log.Count("the mesh 'meshes/missing.obj' cannot be drawn"), 1);
    EXPECT_EQ(log.Count("the mesh '../../etc/passwd' is neither a built-in shape nor a file under the content folder"), 1);
    EXPECT_EQ(log.Count("the texture 'textures/missing.png' cannot be read"), 1);
    // The quad still shows, in its plain colour.
    EXPECT_GT(At(frame, kW / 2, kH / 2)[1], 60);
    EXPECT_LT(At(frame, kW / 2, kH / 2)[0], 10);
}

TEST_F(RendererTest, WithoutACameraTheFrameIsClearedAndNothingElseHappens) {
    camera->SetEnabled(false);
    Shape("Cube", engine::Vector3(0, 0, 3), engine::Color(1, 0, 0));
    auto frame = Frame();
    const std::uint8_t* centre = At(frame, kW / 2, kH / 2);
    // Equal channels rule out both the red cube and the camera's blue background: with no enabled
    // camera the clear colour is a neutral one.
    EXPECT_EQ(centre[0], centre[1]);
    EXPECT_EQ(centre[1], centre[2]);
    // A frame without a camera still counts as drawn.
    EXPECT_EQ(renderer->framesDrawn(), 1);
}

}  // namespace
