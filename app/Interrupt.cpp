#include "app/Interrupt.h"

#include <signal.h>
#include <unistd.h>

namespace app {

namespace {

volatile sig_atomic_t gSignal = 0;

void OnSignal(int signal) {
    if (gSignal != 0) {
        ::_exit(128 + signal);
    }
    gSignal = signal;
}

}  // namespace

void Interrupt::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a shell waiting for a line wakes up
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Interrupt::Requested() { return gSignal != 0; }

int Interrupt::ExitCode() { return 128 + static_cast<int>(gSignal); }

}  // namespace app
