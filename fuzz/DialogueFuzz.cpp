// A dialogue database file, then its conditions and scripts run as a conversation would run them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/dialogue/DialogueDatabase.h"
#include "engine/dialogue/LuaEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    static const std::string path = "/tmp/desa-fuzz-dialogue-" + std::to_string(::getpid()) + ".json";
    // The unnamed stream closes at the end of this statement, so the bytes are on file before
    // LoadFile opens it; trunc drops a longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::DialogueDatabase database;
    database.LoadFile(path);
    // A new environment per input, so no script's globals reach the next run.
    engine::LuaEnvironment lua;
    for (const auto& conversation : database.conversations())
        for (const auto& entry : conversation.entries) {
            lua.Evaluate(entry.condition, "condition");
            lua.Run(entry.script, "script");
        }
    return 0;
}
