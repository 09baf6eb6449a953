#pragma once

namespace app {

class ScenarioRunner;

// `desa play`: the built-in walkthrough of the sample game, every step visible in the log.
class Walkthrough {
public:
    static int Run(ScenarioRunner& runner);
};

}  // namespace app
