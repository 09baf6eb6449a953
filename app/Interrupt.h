#pragma once

namespace app {

// Ctrl-C (SIGINT) and SIGTERM: the first one asks the host to stop after the frame it is in,
// so that it ends as usual (the temporary save folder removed, or its place named); a second
// one ends the process at once.
class Interrupt {
public:
    static void Install();
    static bool Requested();
    // The exit code of a run that was interrupted (128 + the signal).
    static int ExitCode();
};

}  // namespace app
