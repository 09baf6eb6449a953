// A scene file as the content folder holds it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/scene/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SceneFile::Parse(text, "fuzz.json");
    return 0;
}
