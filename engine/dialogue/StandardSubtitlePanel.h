#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/dialogue/Subtitle.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;

// The standard subtitle panel: shows the current line of any conversation. While enabled it
// listens to the dialogue manager; at each line start it writes the speaker's display name
// into `portraitName` and the line's text into `subtitleText`; at the line's end and at the
// end of a conversation it clears both. Either label may be left unset. `panel` (optional) is
// shown while a line is shown and hidden otherwise (from the panel's start on).
class StandardSubtitlePanel : public Component {
public:
    Ref<Text> subtitleText;
    Ref<Text> portraitName;
    Ref<GameObject> panel;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    virtual void ShowSubtitle(const Subtitle& subtitle);
    virtual void HideSubtitle();

private:
    int lineStartedToken_ = 0;
    int lineEndedToken_ = 0;
    int conversationEndedToken_ = 0;
};

}  // namespace engine
