#pragma once

#include <string>
#include <vector>

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/dialogue/Conversation.h"
#include "engine/dialogue/Response.h"
#include "engine/dialogue/Subtitle.h"

namespace engine {

// Where the running conversation stands. Owned by the dialogue manager.
struct ConversationState {
    const Conversation* conversation = nullptr;
    Ref<Transform> actor;
    Ref<Transform> conversant;
    const DialogueEntry* entry = nullptr;  // the entry of the current line or menu

    // The current line.
    bool lineActive = false;
    Subtitle subtitle;
    bool waitForSequence = false;  // the sequence player decides when the line ends
    double lineSeconds = 0.0;      // otherwise: its length in unscaled seconds
    double lineElapsed = 0.0;
    long long lineStartFrame = -1;  // the line's time counts from the frame after this one
    bool sequencePlaying = false;   // SequencePlayer::Play was called for this line

    // The response menu, when one is shown.
    std::vector<Response> responses;

    // Actor ids already reported as missing from the database in this conversation.
    std::vector<int> reportedActorIds;
};

}  // namespace engine
