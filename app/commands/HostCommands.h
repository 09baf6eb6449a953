#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of the platform services: network, advertisements, the endpoint.
class HostCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
