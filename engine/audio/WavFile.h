#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A WAV file's samples as 16-bit integers, interleaved, mono or stereo. Read accepts PCM
// (8, 16, 24 or 32-bit integers, also in the extensible header) and nothing else; a file that is
// not RIFF/WAVE, has no format or data chunk, holds another encoding or more than two channels,
// or ends before its data does is refused with the reason in `error`.
struct WavFile {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int rate = 0;

    float seconds() const {
        return channels > 0 && rate > 0 ? static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) /
                                              static_cast<float>(rate)
                                        : 0.0f;
    }

    static bool Read(const std::string& path, WavFile& out, std::string& error);
    static bool Parse(const std::vector<unsigned char>& bytes, WavFile& out, std::string& error);
};

}  // namespace engine
