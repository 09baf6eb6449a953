#pragma once

#include <deque>
#include <string_view>

#include "engine/dialogue/Conversation.h"
#include "engine/dialogue/DialogueActor.h"

namespace engine {

// The dialogue database: actors and conversations loaded from JSON files (content/dialogue/).
//
// A file is an object with two optional arrays:
//   "actors":        [{ "id": 1, "name": "Player", "displayName": "Kamu", "isPlayer": true }, ...]
//   "conversations": [{ "id": 1, "title": "Rumah/Ibu", "actorId": 2, "conversantId": 1,
//                       "entries": [{ "id": 1, "actorId": 2, "conversantId": 1,
//                                     "dialogueText": "...", "sequence": "", "script": "",
//                                     "condition": "", "links": [2, 3] }, ...] }, ...]
// Required: the ids, an actor's name, a conversation's title, actorId, conversantId and a
// non-empty entries list. An entry's actorId and conversantId default to its conversation's,
// an actor's displayName to its name. Links name entries of the same conversation. The first
// entry of a conversation is its start entry.
//
// Bad data never stops a load: a file that cannot be read or parsed is logged with its path
// and skipped; a malformed actor, conversation, entry or link is logged with the file path and
// its JSON path and skipped; a link to an entry the conversation lacks is logged and dropped;
// an actor or conversation whose id (or conversation title) is already loaded, and an entry
// whose id its conversation already has, is logged and skipped. A conversation whose start
// entry is malformed is skipped as a whole rather than started elsewhere.
//
// Pointers returned by the lookups stay valid for the database's lifetime.
class DialogueDatabase {
public:
    // Loads one file. False when it could not be read or is not a JSON object; true otherwise,
    // also when single records in it were skipped.
    bool LoadFile(std::string_view path);
    // Loads every *.json file directly in the folder, in file-name order. Returns the number
    // of files loaded.
    int LoadFolder(std::string_view directory);

    const Conversation* FindConversation(std::string_view title) const;
    const DialogueActor* FindActor(int id) const;
    const DialogueActor* FindActorByName(std::string_view name) const;

    const std::deque<DialogueActor>& actors() const { return actors_; }
    const std::deque<Conversation>& conversations() const { return conversations_; }

private:
    std::deque<DialogueActor> actors_;
    std::deque<Conversation> conversations_;
};

}  // namespace engine
