#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class LoadPriority { Low, BelowNormal, Normal, High };
enum class FadeMode { FadeInThenOut, FadeOutThenIn };
enum class UnloadMethod { None, ActiveScene, AllScenes };

// A step of the progress bar's speed: from this much shown progress on, move at this speed.
struct ProgressSpeedInterval {
    float fromProgress;
    float speed;
};

// Everything the additive loader is told about one load, in the order its callers give it.
struct SceneLoadRequest {
    std::string destination;                            // 1
    std::string loadingScreen;                          // 2
    LoadPriority priority = LoadPriority::Normal;       // 3
    bool secureLoad = true;                             // 4
    bool interpolateProgress = true;                    // 5
    float delayBeforeEntryFade = 0.0f;                  // 6
    float entryFadeDuration = 0.25f;                    // 7
    float delayAfterEntryFade = 0.0f;                   // 8
    float delayBeforeActivation = 0.0f;                 // 9
    float delayAfterActivation = 0.0f;                  // 10
    float exitFadeDuration = 0.25f;                     // 11
    std::function<float(float)> entryFadeCurve;         // 12: none = linear
    std::function<float(float)> exitFadeCurve;          // 13: none = linear
    float progressBarSpeed = 1.0f;                      // 14
    FadeMode fadeMode = FadeMode::FadeInThenOut;        // 15
    UnloadMethod unloadMethod = UnloadMethod::AllScenes;  // 16
    std::string antiSpillSceneName;                     // 17: empty = the loader's own
    std::vector<ProgressSpeedInterval> speedIntervals;  // 18: empty = one speed
    bool debugMode = false;                             // 19
};

}  // namespace engine
