#include "app/Walkthrough.h"

#include <cstdio>

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"

namespace app {

namespace {

// The walkthrough is a scenario of its own, so it checks itself as it goes.
const char* kScript = R"(# boot: 10 s on the boot scene, then the main menu through the loading screen
wait 11.5
expect-scene MainMenu
expect-inactive Canvas/Menu/ButtonContinue
# a new game: "Rumah" through the loading screen; the level saves itself after its first frame
click Canvas/Menu/ButtonStart
wait 1.5
expect-scene Rumah
frames 1
expect-save LevelIndex Rumah
# Ibu talks; the player picks the first answer; her last line opens the door
talk Ibu Player Rumah/Ibu
expect-conversation active
expect @LevelInput LevelInput _canUseInput false
wait 4
choose 0
wait 10
expect-log "[host] game event PintuTerbuka"
expect-conversation none
expect @LevelInput LevelInput _canUseInput true
# the exit: the gate probes the host's own endpoint, shows an interstitial, then loads "Jalan"
click Canvas/ExitButton
wait 1
expect-log "Interstitial available → showing"
wait 4
expect-log "[Ads] Interstitial closed"
wait 1.5
expect-scene Jalan
frames 1
expect-save LevelIndex Jalan
)";

}  // namespace

int Walkthrough::Run(ScenarioRunner& runner) {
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
    return code;
}

}  // namespace app
