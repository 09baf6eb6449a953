// A script of the dialogue data, run under the budget; the environment must answer afterwards.
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/dialogue/LuaEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LuaEnvironment* lua = [] {
        auto* environment = new engine::LuaEnvironment();
        environment->RegisterFunction("GameEventMessage", [](const std::vector<engine::LuaValue>&) {});
        return environment;
    }();
    lua->Run(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!lua->Evaluate("1 + 1 == 2")) std::abort();
    return 0;
}
