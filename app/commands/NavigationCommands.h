#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of the navigation mesh, its agents and the follower NPCs.
class NavigationCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
