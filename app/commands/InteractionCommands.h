#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of what the player's hands carry (kinematic carrying) or hold (the
// physics grab).
class InteractionCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
