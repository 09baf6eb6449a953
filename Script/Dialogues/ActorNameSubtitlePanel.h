#pragma once

#include "engine/core/object/Ref.h"
#include "engine/dialogue/StandardSubtitlePanel.h"
#include "engine/ui/Text.h"

namespace Script::Dialogues {

// The standard subtitle panel with one more label slot, `actorNameText`, which nothing reads.
class ActorNameSubtitlePanel : public engine::StandardSubtitlePanel {
public:
    engine::Ref<engine::Text> actorNameText;
};

}  // namespace Script::Dialogues
