#pragma once

namespace engine {

// The current runtime's clock, read the way game code expects it.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static long long frameCount();
};

}  // namespace engine
