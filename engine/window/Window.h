#pragma once

#include <string>

#include "engine/window/MediaWindow.h"

namespace engine {

// The game's window and its OpenGL 3.3 core context, on SDL2. Offscreen, SDL's offscreen video
// driver gives the same context without any display (EGL on Mesa's software renderer), so CI
// draws exactly what a person would see. Part of the media module.
class Window : public MediaWindow {
public:
    struct Settings {
        std::string title = "Desa";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool offscreen = false;
    };

    Window() = default;
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a reason when there is no display or no GL 3.3 context.
    bool Open(const Settings& settings, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    bool offscreen() const { return offscreen_; }

    // The window's drawable size in pixels.
    int width() const override;
    int height() const override;
    void Present();

    // Shows, hides and confines the pointer (a locked cursor sends relative motion).
    void SetCursorLocked(bool locked);

private:
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool offscreen_ = false;
    bool ownsVideo_ = false;
};

}  // namespace engine
