#pragma once

#include <string>

namespace Script::Game {

// The one call shape of the scene loader that every scene change of the game uses: the
// destination through the "LoadingScreenFastFade" screen, high priority, secure, interpolated
// progress, a 0.25 s entry fade, 0.1 s after it, 0.25 s before activation, a 0.2 s exit fade,
// bar speed 5, fade in then out, every loaded scene unloaded.
class StandardLoad {
public:
    static constexpr const char* kLoadingScreen = "LoadingScreenFastFade";
    // Returns whether the loader took the request (it logs why when not).
    static bool LoadScene(const std::string& sceneName);
};

}  // namespace Script::Game
