#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of the store, the supporters endpoint and open-a-URL.
class StoreCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
