#pragma once

#include "engine/core/object/Component.h"

namespace Script::Quests {

// While enabled, the message bus logs every message it delivers to handlers on this object.
class QuestMessageSpy : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Script::Quests
