// One drawn frame of the house ("Rumah") with its interface, offscreen at 1280x720 on Mesa's
// software renderer: milliseconds per frame and heap allocations per frame once warm.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/WindowSession.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace {

struct DrawnHouse {
    app::HostOptions options;
    std::unique_ptr<app::WindowSession> window;
    std::unique_ptr<app::Host> host;
    engine::Renderer* renderer = nullptr;

    bool Start() {
        options.mode = app::HostOptions::Mode::Run;
        options.scene = "Rumah";
        options.render = app::HostOptions::Render::Offscreen;
        options.screenWidth = 1280;
        options.screenHeight = 720;
        window = std::make_unique<app::WindowSession>(options);
        host = std::make_unique<app::Host>(options);
        if (!host->Start() || !window->Attach(*host)) return false;
        renderer = host->runtime().Find<engine::Renderer>();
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

}  // namespace
