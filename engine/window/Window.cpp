/*
 * Creates and tears down an SDL window with its OpenGL context. Open goes through hints, video
 * subsystem, context attributes, window, context and version check in that order, as each step
 * relies on the ones before. A failure after the subsystem has started goes through Close, which
 * releases whatever exists so far, so Open can be called again. Without a window, the sizes read 0
 * and Present and SetCursorLocked do nothing.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

namespace {
SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const Settings& s, std::string& error) {
    if (window_) return true;
    offscreen_ = s.offscreen;
    // The offscreen driver is asked for by name; a window takes what the system offers
    // (and SDL_VIDEODRIVER when it is set).
    if (s.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Keeps SDL from reporting a touch a second time as a mouse event, or a mouse event as a
    // touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    ownsVideo_ = true;
    // SDL reads these attributes when the window and context are created, so setting them later
    // would have no effect on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | (s.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    if (s.fullscreen && !s.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                          s.height, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    window_ = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    // Creating the context also made it current, which the swap interval and the version query
    // below both need.
    context_ = context;
    // Frames are paced by the host, not by the display.
    SDL_GL_SetSwapInterval(0);
    // epoxy gives major times ten plus minor: 3.3 reads as 33, 4.6 as 46.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available";
        Close();
        return false;
    }
    return true;
}

void Window::Close() {
    // The context goes before its window, and both before the video subsystem they live in.
    // Cleared pointers make a second Close, such as the destructor's, harmless.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(Sdl(window_));
    context_ = nullptr;
    window_ = nullptr;
    // SDL counts subsystem starts, so this gives back just the one Open took.
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo_ = false;
}

int Window::width() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return h;
}

void Window::Present() {
    if (window_) SDL_GL_SwapWindow(Sdl(window_));
}

void Window::SetCursorLocked(bool locked) {
    if (!window_ || offscreen_) return;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

}  // namespace engine
