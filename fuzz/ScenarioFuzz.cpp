// A scenario file, every line checked before anything runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<app::ScenarioLine> lines;
    std::string error;
    app::ScenarioScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scn", lines, error);
    return 0;
}
