#include "engine/core/time/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Time is a static front of the game's, with no object to ask: the clock of the world the game
// runs in.
FrameClock& Clock() { return Runtime::Current().clock(); }

}  // namespace

float Time::deltaTime() { return Clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime(); }
float Time::timeScale() { return Clock().timeScale(); }
void Time::SetTimeScale(float scale) { Clock().SetTimeScale(scale); }
double Time::time() { return Clock().time(); }
double Time::unscaledTime() { return Clock().unscaledTime(); }
double Time::realtimeSinceStartup() { return Clock().unscaledTime(); }
long long Time::frameCount() { return Clock().frameCount(); }

}  // namespace engine
