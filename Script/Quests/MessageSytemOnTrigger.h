#pragma once

#include <string>

#include "engine/core/object/Component.h"

namespace Script::Quests {

// A trigger volume that sends a configured message on the message bus when any collider
// enters it; once only unless `_once` is off.
class MessageSytemOnTrigger : public engine::Component {
public:
    bool _once = true;
    std::string _massage;
    std::string _parameter;
    bool _isTriggered = false;  // not an editor field

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Script::Quests
