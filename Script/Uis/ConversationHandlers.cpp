#include "Script/Uis/ConversationHandlers.h"

#include "engine/dialogue/DialogueManager.h"

namespace Script::Uis {

void ConversationHandlers::Add(std::function<void()> onStart, std::function<void()> onEnd) {
    auto& dialogue = engine::DialogueManager::Instance();
    startedToken_ = dialogue.AddConversationStartedHandler([onStart = std::move(onStart)](engine::Transform*) { onStart(); });
    endedToken_ = dialogue.AddConversationEndedHandler([onEnd = std::move(onEnd)](engine::Transform*) { onEnd(); });
    added_ = true;
}

void ConversationHandlers::Remove() {
    if (!added_ || !engine::DialogueManager::HasInstance()) return;
    auto& dialogue = engine::DialogueManager::Instance();
    dialogue.RemoveConversationStartedHandler(startedToken_);
    dialogue.RemoveConversationEndedHandler(endedToken_);
    added_ = false;
}

}  // namespace Script::Uis
