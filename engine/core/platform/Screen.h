#pragma once

namespace engine {

// The size of the game's screen in pixels (default 1920 x 1080; the host's `--screen W H` sets
// it): forwards to the current runtime's ScreenState.
class Screen {
public:
    static int width();
    static int height();
    // Both must be at least 1 pixel; anything else is refused with a warning.
    static void SetSize(int width, int height);
};

}  // namespace engine
