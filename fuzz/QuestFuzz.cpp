// A quest definitions file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/quest/QuestDefinitions.h"

// The list starts empty for each input, and the string copy keeps zero bytes inside the data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<engine::Quest> quests;
    engine::QuestDefinitions::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", quests);
    return 0;
}
