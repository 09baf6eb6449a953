/*
 * Registers a pair of conversation callbacks with a world's DialogueManager, dropping the
 * Transform the events pass, and keeps the tokens that Remove needs to take them out again.
 */
#include "engine/dialogue/ConversationHandlers.h"

#include "engine/core/Runtime.h"
#include "engine/dialogue/DialogueManager.h"

namespace engine {

void ConversationHandlers::Add(Runtime& world, std::function<void()> onStart, std::function<void()> onEnd) {
    world_ = &world;
    auto& dialogue = world.Get<DialogueManager>();
    startedToken_ = dialogue.AddConversationStartedHandler([onStart = std::move(onStart)](Transform*) { onStart(); });
    endedToken_ = dialogue.AddConversationEndedHandler([onEnd = std::move(onEnd)](Transform*) { onEnd(); });
    added_ = true;
}

void ConversationHandlers::Remove() {
    // added_ is tested first because world_ is still null before the first Add; it also makes a
    // repeated Remove do nothing.
    auto* dialogue = added_ ? world_->Find<DialogueManager>() : nullptr;
    if (!dialogue) return;
    dialogue->RemoveConversationStartedHandler(startedToken_);
    dialogue->RemoveConversationEndedHandler(endedToken_);
    added_ = false;
}

}  // namespace engine
