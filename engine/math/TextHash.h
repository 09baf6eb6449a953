#pragma once

#include <string_view>

namespace engine {

// The 32-bit hash of a text over its UTF-16 code units (the text is UTF-8; bytes that are not
// are read as U+FFFD). Two accumulators start at 5381; the units are taken in pairs, the first
// of a pair going into accumulator 1 as (a1 * 33) XOR unit, the second into accumulator 2 the
// same way; the walk stops at the end or at a unit of 0. The hash is a1 + a2 * 1566083941, all
// modulo 2^32, read as a signed 32-bit integer. The same text always gives the same value.
class TextHash {
public:
    static int Of(std::string_view utf8);
};

}  // namespace engine
