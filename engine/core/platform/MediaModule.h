#pragma once

#include <memory>
#include <string>

#include "engine/window/Window.h"

namespace engine {

class AudioDevice;
class MediaWindow;
class Runtime;

// What only a window or a sound device needs (SDL2, OpenGL through libepoxy, OpenAL Soft, and
// the engine's code on them: the window, its events, the renderer, the sound device) is built
// as a module of its own, libdesa_media.so beside the desa program, so that a headless run
// never loads those libraries. The program loads the module when a window, offscreen drawing
// or a sound device is first asked for; the module hands it this interface.
//
// The module only makes things: the window, the device, and the runtime's systems that draw
// and take the window's events, which the runtime then owns like every other system.
class MediaModule {
public:
    // The module's entry point: extern "C" engine::MediaModule* desa_media_module().
    static constexpr const char* kEntryPoint = "desa_media_module";
    static constexpr const char* kFileName = "libdesa_media.so";

    virtual ~MediaModule() = default;

    // The window (or its offscreen stand-in) with its GL context; null with a reason.
    virtual std::unique_ptr<MediaWindow> OpenWindow(const Window::Settings& settings, std::string& error) = 0;
    // Adds to the runtime the systems that take the window's events and draw into it. The
    // window must outlive the runtime.
    virtual void AddWindowSystems(Runtime& runtime, MediaWindow& window, const std::string& contentDir) = 0;
    // The default sound device, opened; null when there is none.
    virtual std::unique_ptr<AudioDevice> OpenAudioDevice() = 0;
    // Hands an address to the desktop's opener (the UrlOpener's handler in a window).
    virtual bool OpenUrl(const std::string& url) = 0;
    // Whether the runtime draws (its window systems were added).
    virtual bool Draws(const Runtime& runtime) const = 0;
    // Writes the runtime's last drawn frame as a PNG; false with a reason.
    virtual bool SaveScreenshot(Runtime& runtime, const std::string& path, std::string& error) = 0;
    // Queues a left-button press and release at a window point (pixels, origin top-left) as
    // the window system would deliver them; false with a reason.
    virtual bool QueueClick(int x, int y, std::string& error) = 0;

    // The module, loaded on first use from the program's folder; null with a reason when the
    // file is missing or is not the module. Loaded once per process: it is code, not state.
    static MediaModule* Load(std::string& error);
    // The module if it is loaded (or installed), else null; never loads it.
    static MediaModule* Loaded();
    // A program that links the module's code in (the tests, the benchmarks) installs it here.
    static void Install(MediaModule& module);
};

}  // namespace engine
