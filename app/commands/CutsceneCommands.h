#pragma once

namespace app {

class ScenarioRunner;

// Scenario commands of cutscenes (play, pause, stop, the editor preview, their states) and the
// level's input gate.
class CutsceneCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
