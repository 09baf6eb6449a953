/*
 * Picks one line of a bark conversation on use and sends it to a bark panel, timed like a subtitle
 * of the dialogue manager. OnUse asks Pick for an entry, which points into the dialogue database,
 * then records it, shows it and runs its script. Barks do not pass through StartConversation, so
 * one can play while a conversation runs.
 */
#include "engine/dialogue/BarkTrigger.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/dialogue/BarkPanel.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/LuaEnvironment.h"

namespace engine {

void BarkTrigger::OnUse() {
    if (!isActiveAndEnabled() || !fireOnUse) return;
    const DialogueEntry* entry = Pick();
    if (!entry) return;
    // Recorded before the panel is looked for, so lastBark holds the picked line even when no
    // panel shows it; the entry's script below runs in that case too.
    lastBark_ = entry->dialogueText;
    const float seconds = world().Get<DialogueManager>().SubtitleSeconds(entry->dialogueText);
    if (BarkPanel* panel = gameObject()->GetComponentInChildren<BarkPanel>()) panel->ShowBark(entry->dialogueText, seconds);
    else Log::Warning("Dialogue System: " + name() + " has no bark panel to show '" + entry->dialogueText + "'.", this);
    if (!entry->script.empty()) world().Get<LuaEnvironment>().Run(entry->script, conversation + " bark");
}

const DialogueEntry* BarkTrigger::Pick() {
    const Conversation* barks = world().Get<DialogueManager>().Database().FindConversation(conversation);
    if (!barks) {
        Log::Warning("Dialogue System: Bark conversation '" + conversation + "' not found in database.", this);
        return nullptr;
    }
    // The lines: every entry after the start entry that has text and whose condition holds.
    auto valid = [&](const DialogueEntry& e) {
        // The text test comes first, so no condition is evaluated for an entry without text.
        if (e.dialogueText.empty()) return false;
        return e.condition.empty() || world().Get<LuaEnvironment>().Evaluate(e.condition, conversation + " bark condition");
    };
    const std::size_t count = barks->entries.size();
    if (count < 2) {
        Log::Warning("Dialogue System: Bark conversation '" + conversation + "' has no lines.", this);
        return nullptr;
    }
    switch (barkOrder) {
        case BarkOrder::FirstValid:
            for (std::size_t i = 1; i < count; ++i)
                if (valid(barks->entries[i])) return &barks->entries[i];
            return nullptr;
        case BarkOrder::Sequential:
            // sequentialNext_ outlives the call and moves past each entry tried, valid or not.
            // With count 4 and a stored 3, entry 3 is tried, 4 is stored, and the next try wraps
            // to 1; three tries cover each line once.
            for (std::size_t tried = 0; tried < count - 1; ++tried) {
                std::size_t i = static_cast<std::size_t>(sequentialNext_);
                if (i < 1 || i >= count) i = 1;
                sequentialNext_ = static_cast<int>(i + 1);
                if (valid(barks->entries[i])) return &barks->entries[i];
            }
            return nullptr;
        case BarkOrder::Random: {
            std::vector<const DialogueEntry*> lines;
            for (std::size_t i = 1; i < count; ++i)
                if (valid(barks->entries[i])) lines.push_back(&barks->entries[i]);
            // The distribution needs a non-empty range: with no lines, size() - 1 would wrap to a
            // huge index.
            if (lines.empty()) return nullptr;
            return lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(random_)];
        }
    }
    return nullptr;
}

namespace {
const TypeRegistration<BarkTrigger> kBarkTrigger("BarkTrigger", [](auto& t) {
    t.Field("conversation", &BarkTrigger::conversation);
    t.Field("barkOrder", &BarkTrigger::barkOrder).EnumNames({"Random", "Sequential", "FirstValid"});
    t.Field("fireOnUse", &BarkTrigger::fireOnUse);
    t.Method("OnUse", &BarkTrigger::OnUse);
});
}  // namespace

}  // namespace engine
