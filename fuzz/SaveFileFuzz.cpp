// The save store's file, read at every start and written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/platform/SaveFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SaveFileFormat::Map entries;
    engine::SaveFileFormat::KeptMap kept;
    if (!engine::SaveFileFormat::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", entries, kept))
        engine::SaveFileFormat::Serialize(entries, kept);
    return 0;
}
