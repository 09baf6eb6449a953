#include "engine/core/platform/MediaModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

namespace engine {

namespace {

// The loaded module; process-wide because the module is code shared by every runtime.
MediaModule* loaded = nullptr;
std::mutex loadMutex;

// The folder of the running program, with its trailing '/'; empty when it cannot be read.
std::string ProgramFolder() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string folder(path, static_cast<std::size_t>(n));
    return folder.substr(0, folder.find_last_of('/') + 1);
}

}  // namespace

MediaModule* MediaModule::Load(std::string& error) {
    std::lock_guard<std::mutex> lock(loadMutex);
    if (loaded) return loaded;
    const std::string path = ProgramFolder() + kFileName;
    // Never unloaded: what it made may live until the process ends.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "the window and sound module could not be loaded (" + std::string(why ? why : path) + ")";
        return nullptr;
    }
    using Entry = MediaModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kEntryPoint));
    MediaModule* module = entry ? entry() : nullptr;
    if (!module) {
        error = "the window and sound module " + path + " has no " + kEntryPoint;
        return nullptr;
    }
    loaded = module;
    return loaded;
}

MediaModule* MediaModule::Loaded() {
    std::lock_guard<std::mutex> lock(loadMutex);
    return loaded;
}

void MediaModule::Install(MediaModule& module) {
    std::lock_guard<std::mutex> lock(loadMutex);
    loaded = &module;
}

}  // namespace engine
