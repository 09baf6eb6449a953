#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/quest/MessageHandler.h"

namespace engine {

class Text;

// The quest HUD's list: writes every active quest into `text`, its title and below it one
// "- " line per active node that has a title. Rewritten when enabled and on every
// "Quest State Changed" while enabled; empty when no quest is active.
class QuestTracker : public Component, public MessageHandler {
public:
    Ref<Text> text;

    void OnEnable() override;
    void OnDisable() override;
    void OnMessage(const MessageArgs& args) override;

    // The list as it would be written now.
    std::string ListText() const;

private:
    void Refresh();
};

}  // namespace engine
