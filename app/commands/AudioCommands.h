#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of sound: what the sound manager plays, muting and the time scale.
class AudioCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
