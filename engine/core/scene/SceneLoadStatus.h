#pragma once

#include <string>

namespace engine {

// Where the additive load with its loading screen stands, for the host's progress line and the
// game's checks.
struct SceneLoadStatus {
    bool loading = false;
    std::string destination;
    std::string step;
    float progress = 0.0f;   // real progress of the destination's build
    float shown = 0.0f;      // what the bar shows
    float fade = 0.0f;       // the fader's alpha
};

}  // namespace engine
