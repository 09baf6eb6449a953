// One drawn frame of the house ("Rumah") with its interface, offscreen at 1280x720 on Mesa's
// software renderer: milliseconds per frame and heap allocations per frame once warm.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/WindowSession.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/window/Window.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace {

struct DrawnHouse {
    app::HostOptions options;
    std::unique_ptr<app::WindowSession> window;
    std::unique_ptr<app::Host> host;
    engine::Renderer* renderer = nullptr;

    bool Start(int width = 1280, int height = 720, int cubeCells = engine::MeshBuilder::kCubeCells) {
        options.mode = app::HostOptions::Mode::Run;
        options.scene = "Rumah";
        options.render = app::HostOptions::Render::Offscreen;
        options.screenWidth = width;
        options.screenHeight = height;
        window = std::make_unique<app::WindowSession>(options);
        host = std::make_unique<app::Host>(options);
        if (!host->Start() || !window->Attach(*host)) return false;
        renderer = host->runtime().Find<engine::Renderer>();
        if (renderer) renderer->SetCubeCells(cubeCells);
        // The box settles, every mesh, texture and glyph size is made once.
        host->StepFrames(120);
        return renderer != nullptr;
    }
    ~DrawnHouse() {
        host.reset();
        window.reset();
    }
};

// The drawing alone: the scene pass, the interface and the loading screen, waited for.
void BM_RenderHouseFrame(benchmark::State& state) {
    DrawnHouse house;
    if (!house.Start()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CountFrameAllocations(state, [&] {
        house.renderer->DrawFrame();
        glFinish();
    });
    state.counters["draw_calls"] = house.renderer->drawCalls();
}
BENCHMARK(BM_RenderHouseFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame of the game as the window host runs it (simulation, drawing, sound).
void BM_HouseGameFrame(benchmark::State& state) {
    DrawnHouse house;
    if (!house.Start()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CountFrameAllocations(state, [&] {
        house.host->Step();
        glFinish();
    });
}
BENCHMARK(BM_HouseGameFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with cubes split 8 x 8 a face (768 triangles) and unsplit (12), from the
// camera poses a player meets: the spawn point inside the room, far outside the house, a hand's
// breadth from a wall, and the poses of a walk across the room (one pose per iteration).
struct Pose {
    engine::Vector3 position;
    float yaw, pitch;
};

std::vector<Pose> PosesOf(int kind) {
    switch (kind) {
        case 0: return {{{-6.0f, 1.6f, -8.0f}, 0.0f, 0.0f}};     // inside, at the spawn point
        case 1: return {{{0.0f, 30.0f, -45.0f}, 0.0f, 30.0f}};   // far outside, looking down at the house
        case 2: return {{{0.0f, 1.6f, -9.35f}, 180.0f, 0.0f}};   // 0.15 m from the front wall, facing it
        default: {
            std::vector<Pose> walk;  // the joystick pushed forward, a little to the right
            for (int i = 0; i < 60; ++i) walk.push_back({{-6.0f + 0.2f * i, 1.6f, -8.0f + 0.25f * i}, 40.0f, -5.0f});
            return walk;
        }
    }
}

void BM_HouseFramePoses(benchmark::State& state) {
    DrawnHouse house;
    if (!house.Start(1280, 720, static_cast<int>(state.range(1)))) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        state.SkipWithError("no main camera");
        return;
    }
    const std::vector<Pose> poses = PosesOf(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        const Pose& pose = poses[next++ % poses.size()];
        camera->transform()->SetPosition(pose.position);
        camera->transform()->SetRotation(engine::Quaternion::Euler(-pose.pitch, pose.yaw, 0.0f));
        house.renderer->DrawFrame();
        glFinish();
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "inside" : state.range(0) == 1 ? "far" : state.range(0) == 2 ? "near-wall" : "walk") +
                   (state.range(1) == 1 ? ", 12-triangle cubes" : ", 768-triangle cubes"));
}
BENCHMARK(BM_HouseFramePoses)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Resident memory of the process, in MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The floor under it: a raw-GL program on the same offscreen context and frame size, drawing
// a frame of as many triangles as the house's into a frame buffer and finishing it, with
// nothing of the game around it.
void BM_RawGlMemoryFloor1800Frames(benchmark::State& state) {
    engine::Window window;
    std::string error;
    engine::Window::Settings settings;
    settings.width = 1920;
    settings.height = 1080;
    settings.offscreen = true;
    if (!window.Open(settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GLuint framebuffer = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1920, 1080);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1920, 1080);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const char* vs = "#version 330 core\nlayout(location = 0) in vec3 p; void main() { gl_Position = vec4(p, 1.0); }";
    const char* fs = "#version 330 core\nout vec4 c; void main() { c = vec4(0.7, 0.6, 0.4, 1.0); }";
    GLuint program = glCreateProgram();
    for (auto [type, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    // 2,000 small triangles over the whole frame, far ones first (about what the house frame draws).
    std::vector<float> triangles;
    const int count = 2000;
    for (int i = 0; i < count; ++i) {
        const float x = -1.0f + 2.0f * static_cast<float>(i % 40) / 40.0f, y = -1.0f + 2.0f * static_cast<float>(i / 40) / 50.0f;
        const float z = 1.0f - 2.0f * static_cast<float>(i) / count;
        for (float v : {x, y, z, x + 0.06f, y, z, x, y + 0.06f, z}) triangles.push_back(v);
    }
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(float)), triangles.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnable(GL_DEPTH_TEST);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            glViewport(0, 0, 1920, 1080);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glUseProgram(program);
            glDrawArrays(GL_TRIANGLES, 0, count * 3);
            glFinish();
        }
    };
    for (auto _ : state) {
        frames(60);
        state.counters["rss_mb_60"] = ResidentMiB();
        frames(540);
        state.counters["rss_mb_600"] = ResidentMiB();
        frames(1200);
        state.counters["rss_mb_1800"] = ResidentMiB();
    }
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &framebuffer);
}
BENCHMARK(BM_RawGlMemoryFloor1800Frames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Memory while the game draws offscreen at 1920x1080 for 1,800 frames (30 s of play): the
// resident size after 60, 600 and 1,800 frames. Flat means every frame's work was finished.
void BM_OffscreenMemory1800Frames(benchmark::State& state) {
    DrawnHouse house;
    if (!house.Start(1920, 1080)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    for (auto _ : state) {
        house.host->StepFrames(60);
        state.counters["rss_mb_60"] = ResidentMiB();
        house.host->StepFrames(540);
        state.counters["rss_mb_600"] = ResidentMiB();
        house.host->StepFrames(1200);
        state.counters["rss_mb_1800"] = ResidentMiB();
    }
}
BENCHMARK(BM_OffscreenMemory1800Frames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
