/*
 * Puts SDL windowing, the renderer and OpenAL audio behind the MediaModule interface, mostly by
 * forwarding to the class that does the work. A window is opened first and then handed to
 * AddWindowSystems, which gives the runtime the systems that read its events and draw. Draws and
 * SaveScreenshot look the renderer up in the runtime they are given, so nothing is remembered
 * between calls.
 */
#include "engine/window/SdlMediaModule.h"

#include <SDL.h>

#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/window/SdlUrlHandler.h"
#include "engine/window/WindowEvents.h"

namespace engine {

SdlMediaModule& SdlMediaModule::Instance() {
    static SdlMediaModule module;
    return module;
}

std::unique_ptr<MediaWindow> SdlMediaModule::OpenWindow(const Window::Settings& settings, std::string& error) {
    auto window = std::make_unique<Window>();
    // On failure the unique_ptr destroys the unopened Window, and error holds Open's reason.
    if (!window->Open(settings, error)) return nullptr;
    return window;
}

void SdlMediaModule::AddWindowSystems(Runtime& runtime, MediaWindow& window, const std::string& contentDir) {
    // Every MediaWindow is one this module made.
    Window& sdl = static_cast<Window&>(window);
    // WindowEvents keeps a reference to the window, so the window has to outlive this system.
    runtime.Add<WindowEvents>(runtime, sdl);
    runtime.Add<Renderer>(runtime, sdl, Renderer::Settings{contentDir, {}});
}

std::unique_ptr<AudioDevice> SdlMediaModule::OpenAudioDevice() { return OpenAlDevice::Open(); }

bool SdlMediaModule::OpenUrl(const std::string& url) { return SdlUrlHandler::Open(url); }

bool SdlMediaModule::Draws(const Runtime& runtime) const { return runtime.Find<Renderer>() != nullptr; }

bool SdlMediaModule::SaveScreenshot(Runtime& runtime, const std::string& path, std::string& error) {
    Renderer* renderer = runtime.Find<Renderer>();
    if (!renderer) {
        error = "nothing is drawn";
        return false;
    }
    return renderer->SaveScreenshot(path, error);
}

bool SdlMediaModule::QueueClick(int x, int y, std::string& error) {
    // Both halves of the click go in as one pair, press first. The position is in window pixels
    // with y down, as SDL reports it; WindowEvents converts it when it polls.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e;
        // Zeroing leaves `which` at 0, not SDL_TOUCH_MOUSEID, so WindowEvents takes the click as a
        // real mouse's.
        SDL_zero(e);
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(y);
        if (SDL_PushEvent(&e) < 0) {
            error = std::string("the event was not queued: ") + SDL_GetError();
            return false;
        }
    }
    return true;
}

}  // namespace engine

// What the program looks up after loading the module.
extern "C" engine::MediaModule* desa_media_module() { return &engine::SdlMediaModule::Instance(); }
