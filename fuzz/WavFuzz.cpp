// A sound clip file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::WavDecoder::Clip clip;
    std::string error;
    engine::WavDecoder::Decode(std::span<const std::uint8_t>(data, size), clip, error);
    return 0;
}
