#include "engine/core/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/ApplicationState.h"

extern char** environ;

namespace engine {

namespace {

// Application is a static front of the game's, with no object to ask: its state and frame rate
// are the world's the game runs in (none outside a world, where that is safe).
ApplicationState& State() { return Runtime::Current().Get<ApplicationState>(); }

// Started URL openers not yet reaped. Process-wide: they are this process's children, whatever
// world started them.
std::vector<pid_t>& Openers() {
    static std::vector<pid_t> openers;
    return openers;
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string all(path);
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string candidate = all.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace

bool Application::isEditor() { return State().editor; }
void Application::SetEditor(bool editor) { State().editor = editor; }
bool Application::isPlaying() { return State().playing; }
void Application::SetPlaying(bool playing) { State().playing = playing; }

void Application::Quit() {
    State().quitRequested = true;
    Log::Info("Application quit requested.");
}
bool Application::quitRequested() { return State().quitRequested; }
void Application::ClearQuitRequest() { State().quitRequested = false; }

int Application::targetFrameRate() {
    auto* rt = Runtime::CurrentOrNull();
    return rt ? rt->clock().targetFrameRate() : -1;
}

void Application::SetTargetFrameRate(int fps) {
    if (auto* rt = Runtime::CurrentOrNull()) rt->clock().SetTargetFrameRate(fps);
}

void Application::SetUrlOpenerForTests(bool (*opener)(const std::string&)) { State().urlOpener = opener; }

bool Application::OpenURL(const std::string& url) {
    if (Runtime* rt = Runtime::CurrentOrNull())
        if (auto* state = rt->Find<ApplicationState>(); state && state->urlOpener) return state->urlOpener(url);
    if (url.empty()) {
        Log::Warning("OpenURL: the address is empty; nothing to open.");
        return false;
    }
    std::string opener = FindOnPath("xdg-open");
    if (opener.empty()) {
        Log::Info("OpenURL: no system opener here; would open " + url);
        return false;
    }
    // The address is one argv entry: no shell ever sees it.
    std::vector<char*> argv = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Warning("OpenURL: could not start " + opener + " for " + url);
        return false;
    }
    // Openers return at once on their own; each is reaped by a later call, never waited for.
    auto& openers = Openers();
    openers.push_back(pid);
    openers.erase(std::remove_if(openers.begin(), openers.end(),
                                 [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; }),
                  openers.end());
    Log::Info("OpenURL: opened " + url);
    return true;
}

}  // namespace engine
