/*
 * Folds UTF-8 text into the hash in one pass without allocating: a decoder yields code points, and
 * each is fed on as one or two UTF-16 units to alternating accumulators.
 */
#include "engine/math/TextHash.h"

#include <cstdint>

namespace engine {

namespace {

// The next code point of a UTF-8 text; U+FFFD for a byte that does not start a valid sequence.
char32_t NextCodePoint(std::string_view s, std::size_t& at) {
    const unsigned char lead = static_cast<unsigned char>(s[at++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    // Leads of 0xF5 and above fell into the two-byte branch above, so they are refused here.
    if (extra < 0 || lead >= 0xF5) return 0xFFFD;
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it is read again as a possible lead.
        if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[at++]) & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp < 0xE000))
        return 0xFFFD;
    return cp;
}

}  // namespace

int TextHash::Of(std::string_view utf8) {
    std::uint32_t a1 = 5381, a2 = 5381;
    bool second = false;
    std::size_t at = 0;
    auto take = [&](std::uint32_t unit) {
        if (unit == 0) return false;
        if (!second) a1 = (a1 * 33u) ^ unit;
        else a2 = (a2 * 33u) ^ unit;
        second = !second;
        return true;
    };
    while (at < utf8.size()) {
        const char32_t cp = NextCodePoint(utf8, at);
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            // U+1F600 gives v = 0xF600, so the units are 0xD83D and 0xDE00.
            if (!take(0xD800 + (v >> 10)) || !take(0xDC00 + (v & 0x3FF))) break;
        } else if (!take(cp)) {
            break;
        }
    }
    return static_cast<int>(a1 + a2 * 1566083941u);
}

}  // namespace engine
