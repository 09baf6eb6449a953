/*
 * Turns an NPC into an offer to talk: GetOptions hands out an option whose Execute leads into
 * PlayDialogue, which looks up both speakers, starts the conversation and only then raises the
 * event and calls Interact.
 */
#include "Script/Interactions/InteractProvider/PlayDialogueProvider.h"

#include "Script/Levels/LevelManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/dialogue/DialogueManager.h"

namespace Script::Interactions::InteractProvider {

void PlayDialogueProvider::GetOptions(const InteractionContext&, std::vector<InteractionOption>& options) {
    if (!_canInteract) return;
    InteractionOption option = TapOption();
    // Reads the flag when asked, not when the option is built; AppendAvailable asks right after
    // GetOptions returns.
    option.IsAvailable = [this] { return _canInteract; };
    option.Execute = [this] { PlayDialogue(); };
    options.push_back(std::move(option));
}

void PlayDialogueProvider::PlayDialogue() {
    // With no _npcAktor set, the object carrying this provider acts as the speaker.
    engine::Transform* actor = _npcAktor ? _npcAktor->transform() : transform();
    engine::GameObject* player = Levels::LevelManager::Instance()->Player();
    // Without a registered player (the line above reported it) no conversation can start.
    if (!player) return;
    world().Get<engine::DialogueManager>().StartConversation(conversation, actor, player->transform(), entry);
    // Reached only after StartConversation was called, so listeners never hear of a talk that had
    // no player.
    _OnInteract.Invoke();
    Interact();
}

namespace {
const engine::TypeRegistration<PlayDialogueProvider> kPlayDialogueProvider("PlayDialogueProvider", [](auto& t) {
    t.template Base<InteractionProviderBase>();
    t.Field("conversation", &PlayDialogueProvider::conversation);
    t.Field("entry", &PlayDialogueProvider::entry);
    t.Field("_npcAktor", &PlayDialogueProvider::_npcAktor);
    t.Field("_OnInteract", &PlayDialogueProvider::_OnInteract);
    t.Method("PlayDialogue", &PlayDialogueProvider::PlayDialogue);
});
}  // namespace

}  // namespace Script::Interactions::InteractProvider
