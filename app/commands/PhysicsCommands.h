#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of positions, views, ray casts, body speeds and layers.
class PhysicsCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
