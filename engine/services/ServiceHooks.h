#pragma once

namespace engine {

class Runtime;

// Hooks the platform services that need a call each frame into a runtime: web requests are
// polled and the advertisement service ticks, in the input phase.
class ServiceHooks {
public:
    static void Install(Runtime& runtime);
};

}  // namespace engine
