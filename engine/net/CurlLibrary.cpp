/*
 * Loads libcurl by name at run time and fills a table of its function pointers. Load looks the
 * name up in a process-wide map under loadMutex and calls Open on the first request for it. Open
 * finds every symbol before it starts the library, and its outcome, a table or an error text, is
 * what the map keeps.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Loaded {
    std::unique_ptr<CurlLibrary> library;  // null when loading failed
    std::string error;
};

// One entry per library name (the game only ever loads one; a test asks for a missing one).
std::mutex loadMutex;
std::map<std::string, Loaded>& Libraries() {
    static std::map<std::string, Loaded> libraries;
    return libraries;
}

// F is deduced from the table's member, so the symbol is cast to that function's type. Only the
// first missing name is kept for the error.
template <class F>
bool Find(void* handle, const char* symbol, F& out, std::string& missing) {
    out = reinterpret_cast<F>(dlsym(handle, symbol));
    if (!out && missing.empty()) missing = symbol;
    return out != nullptr;
}

Loaded Open(const std::string& name) {
    Loaded result;
    // RTLD_NOW makes unresolved functions fail here instead of at a later call; RTLD_LOCAL keeps
    // libcurl's symbols from resolving those of libraries loaded afterwards.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        result.error = "libcurl could not be loaded (" + std::string(why ? why : name) + ")";
        return result;
    }
    auto lib = std::make_unique<CurlLibrary>();
    std::string missing;
    Find(handle, "curl_global_init", lib->global_init, missing);
    Find(handle, "curl_easy_init", lib->easy_init, missing);
    Find(handle, "curl_easy_setopt", lib->easy_setopt, missing);
    Find(handle, "curl_easy_getinfo", lib->easy_getinfo, missing);
    Find(handle, "curl_easy_cleanup", lib->easy_cleanup, missing);
    Find(handle, "curl_easy_strerror", lib->easy_strerror, missing);
    Find(handle, "curl_multi_init", lib->multi_init, missing);
    Find(handle, "curl_multi_add_handle", lib->multi_add_handle, missing);
    Find(handle, "curl_multi_remove_handle", lib->multi_remove_handle, missing);
    Find(handle, "curl_multi_perform", lib->multi_perform, missing);
    Find(handle, "curl_multi_poll", lib->multi_poll, missing);
    Find(handle, "curl_multi_wakeup", lib->multi_wakeup, missing);
    Find(handle, "curl_multi_info_read", lib->multi_info_read, missing);
    Find(handle, "curl_multi_strerror", lib->multi_strerror, missing);
    Find(handle, "curl_multi_cleanup", lib->multi_cleanup, missing);
    if (!missing.empty()) {
        // Too old a libcurl; what it loaded stays (dlclose of a TLS library is not worth the risk).
        result.error = "libcurl (" + name + ") has no " + missing;
        return result;
    }
    // Called through the table, so it must follow the check for missing symbols.
    if (CURLcode code = lib->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        result.error = std::string("libcurl failed to start: ") + lib->easy_strerror(code);
        return result;
    }
    result.library = std::move(lib);
    return result;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(const std::string& name, std::string& error) {
    std::lock_guard<std::mutex> lock(loadMutex);
    auto it = Libraries().find(name);
    // Failures are stored too, so a second Load of a missing name returns the same error without
    // trying again. Open runs with the lock held, so callers asking for other names wait as well.
    if (it == Libraries().end()) it = Libraries().emplace(name, Open(name)).first;
    error = it->second.error;
    return it->second.library.get();
}

}  // namespace engine
