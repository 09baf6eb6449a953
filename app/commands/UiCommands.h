#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of the interface: the option buttons, pointers, alphas and rectangles.
class UiCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
