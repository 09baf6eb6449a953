/*
 * Empties the SDL event queue on each run while the window is open, counting each event taken, and
 * passes on two kinds: a quit request and a change of window size.
 */
#include "engine/platform/WindowEvents.h"

#include <SDL.h>

#include "engine/core/platform/Application.h"
#include "engine/core/platform/Screen.h"
#include "engine/platform/Window.h"

namespace engine {

void WindowEvents::Run(FramePhase) {
    if (!window_.isOpen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ++eventsHandled_;
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                // An offscreen window's size changes leave the screen's size alone.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !window_.offscreen())
                    Screen::SetSize(window_.width(), window_.height());
                break;
            default: break;
        }
    }
}

}  // namespace engine
