// A sound clip file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

// The vector holds exactly the input's bytes, none for an empty input; clip and error start fresh.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::WavFile clip;
    std::string error;
    engine::WavFile::Parse(std::vector<unsigned char>(data, data + size), clip, error);
    return 0;
}
