/*
 * Drives an actor's bark from a cutscene clip along two separate paths. While the application
 * plays, entering the clip hands over to the actor's bark trigger, and leaving or rewinding does
 * nothing. Otherwise entering picks one entry of the trigger's conversation and writes it to the
 * actor's bark panel, leaving hides the panel, and rewinding also resets its text. The panel's
 * text doubles as the memory of a sequential preview, so what one call leaves there steers the
 * next.
 */
#include "Script/CutsceneClips/BarkEnhanced.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Application.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/cutscene/ClipMenu.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/CutsceneSequencer.h"
#include "engine/dialogue/BarkPanel.h"
#include "engine/dialogue/BarkTrigger.h"
#include "engine/dialogue/DialogueManager.h"

namespace Script::CutsceneClips {

// Searches the actor and its children anew on each call; gives null, with a warning, when there is
// no actor or no trigger, so callers test the result.
engine::BarkTrigger* BarkEnhanced::Trigger() const {
    engine::GameObject* who = actor();
    engine::BarkTrigger* trigger = who ? who->GetComponentInChildren<engine::BarkTrigger>() : nullptr;
    if (!trigger) engine::Log::Warning("BarkEnhanced: the actor has no bark trigger.");
    return trigger;
}

engine::BarkPanel* BarkEnhanced::Panel() const {
    engine::GameObject* who = actor();
    engine::BarkPanel* panel = who ? who->GetComponentInChildren<engine::BarkPanel>() : nullptr;
    if (!panel) engine::Log::Warning("BarkEnhanced: the actor has no bark panel.");
    return panel;
}

// Does its own lookup instead of calling Trigger(), so asking for the label logs no warning;
// without a trigger the quotes stay empty.
std::string BarkEnhanced::info() const {
    engine::GameObject* who = actor();
    engine::BarkTrigger* trigger = who ? who->GetComponentInChildren<engine::BarkTrigger>() : nullptr;
    return "Bark Custom\n'" + (trigger ? trigger->conversation : std::string()) + "'";
}

void BarkEnhanced::OnEnter() {
    if (engine::Application::isPlaying()) {
        if (engine::BarkTrigger* trigger = Trigger()) trigger->OnUse();
        return;
    }
    engine::Runtime& world = cutscene()->world();
    engine::DialogueManager* dialogue = world.Find<engine::DialogueManager>();
    // With no manager or no conversations there is nothing to preview, so a subtitle naming the
    // actor stands in for the line.
    if (!dialogue || dialogue->Database().conversations().empty()) {
        std::string who = actor() ? actor()->name() + " (GameObject)" : "null";
        world.Get<engine::CutsceneSequencer>().SetPreviewSubtitle("Bark (" + who + ")", engine::Color(1, 1, 1, 1));
        return;
    }
    // Both lookups run before the test, so an actor lacking both parts gets both warnings.
    engine::BarkPanel* panel = Panel();
    engine::BarkTrigger* trigger = Trigger();
    if (!panel || !trigger) return;
    const engine::Conversation* conversation = dialogue->Database().FindConversation(trigger->conversation);
    if (!conversation) {
        engine::Log::Warning("BarkEnhanced: no bark conversation '" + trigger->conversation + "' to preview.");
        return;
    }
    const auto& entries = conversation->entries;
    const int count = static_cast<int>(entries.size());
    const engine::DialogueEntry* shown = nullptr;
    switch (trigger->barkOrder) {
        case engine::BarkOrder::Sequential: {
            // The panel's text says where the preview stands: the entry after it, by ID.
            const std::string current = panel->text ? panel->text->text() : std::string();
            int i = -1;
            for (int k = 0; k < count; ++k)
                if (entries[static_cast<std::size_t>(k)].dialogueText == current) {
                    i = k;
                    break;
                }
            // With 4 entries, a match at index 1 asks for ID 2; a match at the last index, 3, or
            // no match at all asks for ID 1. ID 0 is never asked for.
            int id = i >= 0 && i + 1 < count ? i + 1 : 1;
            shown = conversation->entry(id);
            break;
        }
        case engine::BarkOrder::Random: {
            // The draw below runs from 1 to count - 1 inclusive, so it needs at least two entries:
            // with 4 it gives 1, 2 or 3, and with 1 the range would be invalid.
            if (count < 2) return;
            shown = &entries[static_cast<std::size_t>(std::uniform_int_distribution<int>(1, count - 1)(random_))];
            break;
        }
        case engine::BarkOrder::FirstValid:
            engine::Log::Info("FirstValid barks aren't implemented");
            return;
    }
    // Null when the conversation has no entry with the ID asked for; the panel then stays as it
    // was.
    if (!shown) return;
    if (panel->text) panel->text->SetText(shown->dialogueText);
    if (panel->canvasGroup) panel->canvasGroup->alpha = 1.0f;
}

// Leaves the text in place, so the next sequential preview can go on from it.
void BarkEnhanced::OnExit() {
    if (engine::Application::isPlaying()) return;
    if (engine::BarkPanel* panel = Panel(); panel && panel->canvasGroup) panel->canvasGroup->alpha = 0.0f;
}

void BarkEnhanced::OnReverse() {
    if (engine::Application::isPlaying()) return;
    engine::BarkPanel* panel = Panel();
    if (!panel) return;
    if (panel->canvasGroup) panel->canvasGroup->alpha = 0.0f;
    // Replaces the remembered line: unless an entry has this very text, the next sequential
    // preview finds no match and begins again at ID 1.
    if (panel->text) panel->text->SetText("default");
}

namespace {
const engine::TypeRegistration<BarkEnhanced> kBarkEnhanced("BarkEnhanced", [](auto& t) {
    t.template Base<engine::ActorActionClip>();
    t.Field("_length", &BarkEnhanced::_length);
});
const engine::ClipMenu::Registration kBarkEnhancedMenu(
    {"BarkEnhanced", "Dialogue", "Bark Enhanced", "Bark using the actor's own bark panel and bark trigger."});
}  // namespace

}  // namespace Script::CutsceneClips
