#pragma once

#include <string>
#include <vector>

#include "engine/quest/MessageValue.h"

namespace engine {

class Object;

// One message on the message bus: who sent it, its name, its parameter and its values.
struct MessageArgs {
    const Object* sender = nullptr;
    std::string message;
    std::string parameter;
    std::vector<MessageValue> values;

    // The value at `index`; nothing when the message carries fewer values.
    const MessageValue& Value(std::size_t index) const;
};

}  // namespace engine
