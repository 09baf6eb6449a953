#include "app/WindowSession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/Host.h"
#include "app/Interrupt.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/platform/MediaModule.h"
#include "engine/core/platform/Screen.h"
#include "engine/services/UrlOpener.h"
#include "engine/window/Window.h"

namespace app {

bool WindowSession::Attach(Host& host) {
    if (options_.render == HostOptions::Render::None) return true;
    engine::Window::Settings settings;
    settings.width = options_.screenWidth;
    settings.height = options_.screenHeight;
    settings.fullscreen = options_.fullscreen;
    settings.offscreen = options_.render == HostOptions::Render::Offscreen;
    // Without a display SDL would fall back to a driver that opens no window, and the session
    // would run on with nothing to see.
    if (!settings.offscreen && !HasDisplay()) return NoDisplay(), false;
    std::string error;
    engine::MediaModule* media = engine::MediaModule::Load(error);
    if (!media) {
        std::fprintf(stderr, "desa: %s; nothing can be drawn (headless runs need no module)\n", error.c_str());
        return false;
    }
    window_ = media->OpenWindow(settings, error);
    if (!window_) {
        std::fprintf(stderr, "desa: %s%s\n", error.c_str(),
                     settings.offscreen ? "" : " (with no display, --render offscreen draws without one)");
        return false;
    }
    engine::Runtime& runtime = host.runtime();
    // A window's screen is its drawable (a full-screen or high-density one differs from --size).
    if (!settings.offscreen) engine::Screen::SetSize(window_->width(), window_->height());
    media->AddWindowSystems(runtime, *window_, host.options().contentFolder());
    // Sound plays where a person is listening; offscreen runs stay silent.
    if (!settings.offscreen) runtime.Get<engine::AudioOutput>().Open();
    // Links leave for the desktop's browser only from a real window; offscreen runs record them.
    if (!settings.offscreen)
        runtime.Get<engine::UrlOpener>().SetHandler([media](const std::string& url) { return media->OpenUrl(url); });
    return true;
}

void WindowSession::NoDisplay() {
    std::fprintf(stderr, "desa: there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                         "xvfb-run -a gives a virtual one, and desa run --render offscreen draws without one\n");
}

bool WindowSession::HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && value[0] != '\0') return true;
    return false;
}

int WindowSession::Play(const HostOptions& options) {
    if (!HasDisplay()) return NoDisplay(), 2;
    WindowSession session(options);
    Host host(options);
    // A person at the window needs to see what goes wrong, not a line per footstep.
    if (!options.verbose) host.SetQuietLog();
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
