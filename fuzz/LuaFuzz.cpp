// A script of the dialogue data, run under the budget in a fresh environment.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/dialogue/LuaEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LuaEnvironment lua;
    lua.RegisterFunction("GameEventMessage", [](const std::vector<engine::LuaValue>&) {});
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    lua.Run(code, "fuzz");
    lua.Evaluate(code, "fuzz condition");
    lua.GetString("Mute");
    return 0;
}
