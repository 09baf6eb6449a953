#pragma once

#include <string>

namespace engine {

// The window build's open-a-URL: SDL_OpenURL, which hands the address to the desktop's opener
// as one argument (no shell). An address with control characters, or one that begins with '-'
// (which an opener program could take for an option), is refused with a warning.
class SdlUrlHandler {
public:
    static bool Open(const std::string& url);
};

}  // namespace engine
