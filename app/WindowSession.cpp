#include "app/WindowSession.h"

#include <chrono>
#include <cstdio>

#include "app/Host.h"
#include "app/Interrupt.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/platform/Screen.h"
#include "engine/window/WindowEvents.h"
#include "engine/render/Renderer.h"

namespace app {

bool WindowSession::Attach(Host& host) {
    if (options_.render == HostOptions::Render::None) return true;
    engine::Window::Settings settings;
    settings.width = options_.screenWidth;
    settings.height = options_.screenHeight;
    settings.fullscreen = options_.fullscreen;
    settings.offscreen = options_.render == HostOptions::Render::Offscreen;
    std::string error;
    if (!window_.Open(settings, error)) {
        std::fprintf(stderr, "desa: %s%s\n", error.c_str(),
                     settings.offscreen ? "" : " (with no display, --render offscreen draws without one)");
        return false;
    }
    engine::Runtime& runtime = host.runtime();
    // A window's screen is its drawable (a full-screen or high-density one differs from --size).
    if (!settings.offscreen) engine::Screen::SetSize(window_.width(), window_.height());
    runtime.Add<engine::WindowEvents>(runtime, window_);
    runtime.Add<engine::Renderer>(runtime, window_, engine::Renderer::Settings{host.options().contentFolder(), {}});
    // Sound plays where a person is listening; offscreen runs stay silent.
    if (!settings.offscreen) runtime.Get<engine::AudioOutput>().Open();
    return true;
}

int WindowSession::Play(const HostOptions& options) {
    WindowSession session(options);
    Host host(options);
    if (!host.Start() || !session.Attach(host)) return 2;
    std::printf("desa: playing in a window of %dx%d; close it (or press Ctrl-C here) to quit\n", engine::Screen::width(),
                engine::Screen::height());
    auto begin = std::chrono::steady_clock::now();
    long long frames = 0;
    while (!host.stopped()) {
        host.Step();
        ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("desa window: %lld frames in %.2f s (%.1f per second); %s\n", frames, seconds,
                seconds > 0 ? static_cast<double>(frames) / seconds : 0.0, host.frameSummary().c_str());
    return Interrupt::Requested() ? Interrupt::ExitCode() : 0;
}

}  // namespace app
