/*
 * Start registers a pair of conversation callbacks and OnDestroy removes them; both callbacks fade
 * the group through ToogleCanvasGroup.
 */
#include "Script/Quests/QuestCanvasManager.h"

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/tween/CanvasGroupFade.h"

namespace Script::Quests {

void QuestCanvasManager::Start() {
    // The callbacks hold a reference that they test before use, in case they run after the manager
    // is gone.
    engine::Ref<QuestCanvasManager> self(this);
    conversation_.Add(world(),
        [self] {
            if (self) self->ToogleCanvasGroup(false);
        },
        [self] {
            if (self) self->ToogleCanvasGroup(true);
        });
}

void QuestCanvasManager::OnDestroy() { conversation_.Remove(); }

void QuestCanvasManager::ToogleCanvasGroup(bool show) {
    auto fade = engine::CanvasGroupFade::Start(_canvasGroup.get(), show, kFadeSeconds);
    // Only a hide needs a completion step, and there may be no fade to attach it to.
    if (!fade || show) return;
    engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    // Captures the group and not the manager, so the step does not depend on the manager still
    // existing.
    fade->OnComplete([group] {
        if (group) group->blocksRaycasts = false;
    });
}

namespace {
const engine::TypeRegistration<QuestCanvasManager> kQuestCanvasManager("QuestCanvasManager", [](auto& t) {
    t.Field("_canvasGroup", &QuestCanvasManager::_canvasGroup);
    t.Method("ToogleCanvasGroup", &QuestCanvasManager::ToogleCanvasGroup);
});
}  // namespace

}  // namespace Script::Quests
