#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of the input devices, the input actions, walking and where things are.
class InputCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
