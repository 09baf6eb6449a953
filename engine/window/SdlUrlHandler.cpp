/*
 * Screens an address, hands it to SDL and logs the outcome; true means SDL accepted the request.
 */
#include "engine/window/SdlUrlHandler.h"

#include <SDL.h>

#include "engine/core/platform/Log.h"
#include "engine/services/UrlOpener.h"

namespace engine {

bool SdlUrlHandler::Open(const std::string& url) {
    bool refused = url.empty() || url.front() == '-';
    // As unsigned char, UTF-8 bytes from 0x80 up stay above 0x20; a signed char would make them
    // negative and have them refused.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) refused = true;
    if (refused) {
        Log::Warning("[URL] Not opened: '" + UrlOpener::Printable(url) + "' is not an address");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("[URL] Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    Log::Info("[URL] Opened " + url);
    return true;
}

}  // namespace engine
