#pragma once

namespace app {

class Host;
class ScenarioRunner;

// `desa play`: the built-in walkthrough of the sample game, every step visible in the log.
class Walkthrough {
public:
    static int Run(Host& host, ScenarioRunner& runner);
};

}  // namespace app
