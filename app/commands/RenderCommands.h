#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of the drawn game (`--render`): screenshots and synthetic window events.
class RenderCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
