#pragma once

#include <memory>

#include "app/HostOptions.h"
#include "engine/window/MediaWindow.h"

namespace app {

class Host;

// What `--render` and `desa window` add to a host: the window (or its offscreen stand-in), the
// renderer, the window's events and the sound output. Made before the host and attached after
// it started, so the GL context outlives the renderer the host's runtime owns. All of it comes
// from the media module (engine::MediaModule), loaded here: a headless host never loads it.
class WindowSession {
public:
    explicit WindowSession(const HostOptions& options) : options_(options) {}

    // Opens the window and adds the systems; false after a message on standard error. Does
    // nothing (true) when the options ask for no drawing.
    bool Attach(Host& host);

    // `desa window`: the game until the window is closed or the game quits; the exit code.
    static int Play(const HostOptions& options);
    // Whether the environment names a display (X11's DISPLAY or WAYLAND_DISPLAY).
    static bool HasDisplay();

private:
    // The one line that says there is no display.
    static void NoDisplay();

    const HostOptions& options_;
    std::unique_ptr<engine::MediaWindow> window_;
};

}  // namespace app
