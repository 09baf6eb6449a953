/*
 * Adds one input-phase hook that polls web requests, then ticks advertisements with unscaled time;
 * it holds the runtime by reference.
 */
#include "engine/services/ServiceHooks.h"

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/services/AdsService.h"

namespace engine {

void ServiceHooks::Install(Runtime& runtime) {
    runtime.AddHook(FramePhase::Input, [&runtime] {
        HttpClient::Default().Poll();
        AdsService::Instance().Tick(runtime.clock().unscaledDeltaTime());
    });
}

}  // namespace engine
