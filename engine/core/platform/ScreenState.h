#pragma once

#include "engine/core/System.h"

namespace engine {

class Runtime;

// A world's screen size in pixels, behind the Screen facade; it starts from the runtime's
// options (RuntimeOptions::screenWidth/screenHeight, the host's `--screen W H`).
class ScreenState : public System {
public:
    ScreenState() = default;
    explicit ScreenState(Runtime& runtime);

    int width() const { return width_; }
    int height() const { return height_; }
    // Both must be at least 1 pixel; anything else is refused with a warning.
    void SetSize(int width, int height);

private:
    int width_ = 1920;
    int height_ = 1080;
};

}  // namespace engine
