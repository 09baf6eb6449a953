#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine {

// Open-a-URL: hands an address to the system (a web address to the browser, an app's deep link
// to its app) and returns at once. The address goes to the system as one argument, never
// through a shell, so nothing it holds is run as a command.
//
// A window build installs the system's handler (SDL_OpenURL, see SdlUrlHandler). Without one
// (headless runs, offscreen drawing) the address is only recorded and logged, so a test or
// scenario can see what would have opened. Every address is recorded either way.
class UrlOpener : public System {
public:
    // Hands the address on; false when the system refused it (already logged).
    using Handler = std::function<bool(const std::string& url)>;
    static constexpr std::size_t kMaxRecorded = 64;

    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    bool hasHandler() const { return static_cast<bool>(handler_); }

    // Returns whether the address was handed on (always true without a handler).
    bool OpenURL(const std::string& url);

    // The addresses handed over so far, the latest last (at most kMaxRecorded kept), and
    // how many there were in all.
    const std::vector<std::string>& opened() const { return opened_; }
    std::size_t openedCount() const { return count_; }
    // The address as one printable line: control characters written as \xHH.
    static std::string Printable(const std::string& url);

private:
    Handler handler_;
    std::vector<std::string> opened_;
    std::size_t count_ = 0;
};

}  // namespace engine
