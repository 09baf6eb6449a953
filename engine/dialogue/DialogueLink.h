#pragma once

namespace engine {

// A link from one dialogue entry to the entry that may follow it in the same conversation.
// An entry with several links offers a choice (a response menu when the followers are the player's).
struct DialogueLink {
    int destinationEntryId = 0;
};

}  // namespace engine
