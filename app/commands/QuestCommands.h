#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of quests, the message bus, animator parameters and the player's focus.
class QuestCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
