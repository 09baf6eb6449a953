#include "app/Walkthrough.h"

#include <cstdio>

#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"

namespace app {

namespace {

// The walkthrough is a scenario of its own, so it checks itself as it goes.
const char* kScript = R"(# boot: 10 s on the boot scene, then the main menu
wait 10.5
expect-scene MainMenu
expect-inactive Canvas/Menu/ButtonContinue
# a new game: "Rumah" through the loading screen
click Canvas/Menu/ButtonStart
wait 2
expect-scene Rumah
wait 0.5
expect-save LevelIndex Rumah
)";

}  // namespace

int Walkthrough::Run(Host& host, ScenarioRunner& runner) {
    std::vector<ScenarioLine> lines;
    std::string error;
    if (!ScenarioScript::Parse(kScript, "walkthrough", lines, error) || !runner.Validate(lines, error)) {
        std::fprintf(stderr, "desa: %s\n", error.c_str());
        return 2;
    }
    int code = runner.Run(lines);
    if (code == 0) {
        std::printf("walkthrough: done, quitting\n");
        runner.RunLine(ScenarioLine{"walkthrough", 0, "frames", {"1"}, "frames 1"});
    }
    (void)host;
    return code;
}

}  // namespace app
