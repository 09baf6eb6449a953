#pragma once

#include <string>
#include <vector>

#include "engine/dialogue/DialogueLink.h"

namespace engine {

// One line of a conversation.
struct DialogueEntry {
    int id = 0;
    int actorId = 0;       // the speaker
    int conversantId = 0;  // the listener
    std::string dialogueText;
    std::string sequence;   // sequencer commands played with the line
    std::string script;     // Lua run when the line is spoken
    std::string condition;  // Lua condition; the line is available when it holds (empty: always)
    std::vector<DialogueLink> links;
};

}  // namespace engine
