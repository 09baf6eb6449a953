#pragma once

namespace app {

class ScenarioRunner;

// The core scenario commands: time, clicks, console, fields, expectations, saves, dump.
class CoreCommands {
public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace app
