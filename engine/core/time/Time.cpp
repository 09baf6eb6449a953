#include "engine/core/time/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() { return Runtime::Current().clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Runtime::Current().clock().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return Runtime::Current().clock().fixedDeltaTime(); }
float Time::timeScale() { return Runtime::Current().clock().timeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().clock().SetTimeScale(scale); }
double Time::time() { return Runtime::Current().clock().time(); }
double Time::unscaledTime() { return Runtime::Current().clock().unscaledTime(); }
double Time::realtimeSinceStartup() { return Runtime::Current().clock().unscaledTime(); }
long long Time::frameCount() { return Runtime::Current().clock().frameCount(); }

}  // namespace engine
