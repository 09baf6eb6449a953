#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of positions, views and ray casts.
class PhysicsCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
