#pragma once

#include <string>

namespace engine {

// A participant of the dialogue database: the player or a character the player talks to.
struct DialogueActor {
    int id = 0;
    std::string name;         // the database name, used by scripts and lookups
    std::string displayName;  // the name shown to the player; the database name when not authored
    bool isPlayer = false;
};

}  // namespace engine
