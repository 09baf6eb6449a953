// An object template, as every entry of a scene that names it reads it (also from inside itself).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/scene/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto lookup = [&text](const std::string& name) -> std::optional<std::string> {
        if (name == "Fuzz") return text;
        return std::nullopt;
    };
    engine::SceneFile::Parse(R"({"name": "S", "objects": [{"template": "Fuzz"},
        {"template": "Fuzz", "overrides": {"Fuzz#Canvas": {"sortingOrder": 2}}, "children": [{"template": "Fuzz"}]}]})",
                             "fuzz.json", {}, lookup);
    return 0;
}
