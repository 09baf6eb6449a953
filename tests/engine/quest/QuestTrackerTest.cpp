/*
 * Drives a QuestTracker through the runtime's QuestSystem and reads the label it writes to. The
 * tracker lists each active quest's title with its active nodes beneath, and rewrites the label on
 * state changes for as long as it is enabled.
 */
#include "engine/quest/QuestTracker.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/quest/QuestSystem.h"

namespace engine {
namespace {

TEST(QuestTrackerTest, ListsActiveQuestsWithTheirActiveNodesAndFollowsChanges) {
    Runtime runtime;
    auto& quests = runtime.Get<QuestSystem>();
    quests.LoadText(R"({"quests": [
      {"id": "A", "title": "Pagi di rumah", "state": "Active", "nodes": [
        {"id": "n1", "title": "Bicara dengan Ibu", "state": "Active"},
        {"id": "n2", "title": "Sarapan di meja"},
        {"id": "n3", "state": "Active"}]},
      {"id": "B", "title": "Ke pasar"}
    ]})",
                    "t.json");
    auto* label = GameObject::Create("Entry")->AddComponent<Text>();
    auto* tracker = GameObject::Create("QuestPanel")->AddComponent<QuestTracker>();
    tracker->text = label;
    // The label was assigned after AddComponent, so the tracker is switched off and on to make it
    // write with the label in place. n3 is active but has no title, and gets no line.
    tracker->SetEnabled(false);
    tracker->SetEnabled(true);  // written when enabled
    EXPECT_EQ(label->text(), "Pagi di rumah\n- Bicara dengan Ibu");

    quests.SetNodeState("A", "n1", QuestNodeState::True);
    quests.SetNodeState("A", "n2", QuestNodeState::Active);
    // B has no nodes, so its title stands alone.
    quests.SetQuestState("B", QuestState::Active);
    EXPECT_EQ(label->text(), "Pagi di rumah\n- Sarapan di meja\nKe pasar");

    // Successful and Failed both take a quest off the list.
    quests.SetQuestState("A", QuestState::Successful);
    quests.SetQuestState("B", QuestState::Failed);
    EXPECT_EQ(label->text(), "");

    tracker->SetEnabled(false);  // no longer listening
    quests.SetQuestState("B", QuestState::Active);
    EXPECT_EQ(label->text(), "");
}

}  // namespace
}  // namespace engine
