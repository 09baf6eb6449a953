#pragma once

#include <string>

namespace engine {

// One choice of the player's response menu: the player entry it leads to and its text.
struct Response {
    int entryId = 0;
    std::string text;
};

}  // namespace engine
