/*
 * Records each address, then passes it to the handler or logs it in printable form.
 */
#include "engine/services/UrlOpener.h"

#include <cstdio>

#include "engine/core/platform/Log.h"

namespace engine {

std::string UrlOpener::Printable(const std::string& url) {
    std::string out;
    out.reserve(url.size());
    // Reading bytes as unsigned keeps UTF-8 bytes from 0x80 up unchanged; a newline becomes \x0A.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool UrlOpener::OpenURL(const std::string& url) {
    ++count_;
    // Drops the oldest address; count_ still includes it.
    if (opened_.size() == kMaxRecorded) opened_.erase(opened_.begin());
    opened_.push_back(url);
    if (!handler_) {
        Log::Info("[URL] Open " + Printable(url));
        return true;
    }
    return handler_(url);
}

}  // namespace engine
