#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/scene/SceneSingleton.h"
#include "engine/dialogue/ConversationHandlers.h"
#include "engine/ui/CanvasGroup.h"

namespace Script::Quests {

// The quest HUD's manager: fades it out during conversations (and cutscenes) and in again; a
// completed hide also stops it taking touches.
class QuestCanvasManager : public engine::SceneSingleton<QuestCanvasManager> {
public:
    void ToogleCanvasGroup(bool show);

    void Start() override;
    void OnDestroy() override;

    engine::Ref<engine::CanvasGroup> _canvasGroup;

    // The fade of the quest HUD, either way.
    static constexpr float kFadeSeconds = 0.5f;

private:
    engine::ConversationHandlers conversation_;
};

}  // namespace Script::Quests
