#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decodes a WAV file's bytes into 16-bit samples of its own channel count (at most two) and
// rate, on SDL's reader. The header is checked first: every chunk's declared size must fit in
// the file, and the clip may last at most kMaxSeconds, so that a header asking for gigabytes
// is refused before anything is allocated for it.
class WavDecoder {
public:
    static constexpr double kMaxSeconds = 600.0;
    static constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;

    struct Clip {
        std::vector<std::int16_t> samples;
        int channels = 0;
        int rate = 0;
    };

    // Empty when the header is sound; otherwise what is wrong with it.
    static std::string CheckHeader(std::span<const std::uint8_t> bytes);
    // False with `error` set when the bytes are not a clip this can play.
    static bool Decode(std::span<const std::uint8_t> bytes, Clip& clip, std::string& error);
};

}  // namespace engine
