/*
 * Ties two plain callbacks to the dialogue manager's conversation events and keeps the tokens
 * needed to detach them. Call Remove before a second Add, which overwrites the tokens.
 */
#include "Script/Uis/ConversationHandlers.h"

#include "engine/core/Runtime.h"
#include "engine/dialogue/DialogueManager.h"

namespace Script::Uis {

void ConversationHandlers::Add(engine::Runtime& world, std::function<void()> onStart, std::function<void()> onEnd) {
    world_ = &world;
    auto& dialogue = world.Get<engine::DialogueManager>();
    // The wrapper drops the Transform the dialogue manager passes, as the callbacks take no
    // arguments.
    startedToken_ = dialogue.AddConversationStartedHandler([onStart = std::move(onStart)](engine::Transform*) { onStart(); });
    endedToken_ = dialogue.AddConversationEndedHandler([onEnd = std::move(onEnd)](engine::Transform*) { onEnd(); });
    added_ = true;
}

void ConversationHandlers::Remove() {
    auto* dialogue = added_ ? world_->Find<engine::DialogueManager>() : nullptr;
    if (!dialogue) return;
    dialogue->RemoveConversationStartedHandler(startedToken_);
    dialogue->RemoveConversationEndedHandler(endedToken_);
    added_ = false;
}

}  // namespace Script::Uis
