#pragma once

#include <string>
#include <vector>

#include "engine/dialogue/DialogueEntry.h"

namespace engine {

// A conversation of the dialogue database. The first entry of `entries` is its start entry.
struct Conversation {
    int id = 0;
    std::string title;
    int actorId = 0;       // the main character, as a rule the NPC
    int conversantId = 0;  // the one talked to, as a rule the player
    std::vector<DialogueEntry> entries;

    // The entry with this id; nullptr when the conversation has none.
    const DialogueEntry* entry(int entryId) const {
        for (const auto& candidate : entries)
            if (candidate.id == entryId) return &candidate;
        return nullptr;
    }

    // The entry the conversation starts at; nullptr only for a conversation without entries
    // (the database never loads one).
    const DialogueEntry* startEntry() const { return entries.empty() ? nullptr : &entries.front(); }
};

}  // namespace engine
