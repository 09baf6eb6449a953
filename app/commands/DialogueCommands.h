#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of conversations, Lua and the game-event bus.
class DialogueCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
