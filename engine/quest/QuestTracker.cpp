/*
 * Shows quest progress in a label by rebuilding the whole list from the quest system at each
 * change, so no copy of the progress is kept here.
 */
#include "engine/quest/QuestTracker.h"

#include "engine/core/Runtime.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/quest/MessageBus.h"
#include "engine/quest/QuestSystem.h"
#include "engine/ui/Text.h"

namespace engine {

void QuestTracker::OnEnable() {
    world().Get<MessageBus>().AddListener(this, QuestSystem::kStateChangedMessage);
    // Changes made while disabled were not heard, so the list is brought up to date at once.
    Refresh();
}

void QuestTracker::OnDisable() {
    // Find may give null, and then there is nothing to unregister from.
    if (auto* bus = world().Find<MessageBus>()) bus->RemoveListener(this);
}

void QuestTracker::OnMessage(const MessageArgs&) { Refresh(); }

std::string QuestTracker::ListText() const {
    std::string out;
    for (const Quest& quest : world().Get<QuestSystem>().quests()) {
        if (quest.state != QuestState::Active) continue;
        // The line break goes before each quest but the first, so the text never ends in one.
        if (!out.empty()) out += "\n";
        out += quest.title;
        for (const QuestNode& node : quest.nodes)
            if (node.state == QuestNodeState::Active && !node.title.empty()) out += "\n- " + node.title;
    }
    return out;
}

void QuestTracker::Refresh() {
    if (Text* label = text.get()) label->SetText(ListText());
}

namespace {
const TypeRegistration<QuestTracker> kQuestTracker("QuestTracker", [](auto& t) { t.Field("text", &QuestTracker::text); });
}  // namespace

}  // namespace engine
