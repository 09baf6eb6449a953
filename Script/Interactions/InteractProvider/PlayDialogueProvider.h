#pragma once

#include <string>
#include <vector>

#include "Script/Dialogues/NpcAktor.h"
#include "Script/Interactions/InteractProvider/InteractionProviderBase.h"
#include "engine/core/object/Event.h"
#include "engine/core/object/Ref.h"

namespace Script::Interactions::InteractProvider {

// The "talk" provider on an NPC: one tap option that starts an authored conversation between
// the NPC and the player.
class PlayDialogueProvider : public InteractionProviderBase {
public:
    void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) override;
    // Starts `conversation` at `entry` with the NPC as actor and the player as conversant, then
    // raises `_OnInteract` and reports the use.
    void PlayDialogue();

    std::string conversation;
    int entry = 0;
    engine::Ref<Dialogues::NpcAktor> _npcAktor;
    engine::Event _OnInteract;
};

}  // namespace Script::Interactions::InteractProvider
