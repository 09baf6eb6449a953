#pragma once

namespace app {

class Host;

// `desa play`: plays the sample game as a player would, from whatever it meets (the boot
// screen, the main menu with or without a saved game, a level given with --scene, the network
// offline, no advertisement ready), and tells what happens: the scenes, who says what, the
// responses and the choice, the game's answers, the exit gate and the loading. Exit 0 when the
// player reached the next level and the game saved it there.
class Walkthrough {
public:
    static int Run(Host& host);
};

}  // namespace app
