#pragma once

#include <optional>
#include <string>

namespace engine {

// What a fresh world starts from. Systems read these when they are made, so two runtimes
// with different options never see each other's settings.
struct RuntimeOptions {
    bool editor = false;                  // inside the editor, or a device build
    bool playing = true;                  // false for editor previews and resets
    std::optional<bool> networkReachable; // unset: follow the machine's interfaces
    std::string saveDirectory;            // empty: the default folder for the user
    int screenWidth = 1920;
    int screenHeight = 1080;
    // The host's addresses for the game's web requests, so that none leaves the machine
    // unasked; empty: the game's own declared addresses.
    std::string probeUrl;       // the connectivity check
    std::string supportersUrl;  // the supporters list
    // Whether the asset loader completes a request inside the call (true) or on a later frame.
    bool assetsCompleteInRequest = true;
};

}  // namespace engine
