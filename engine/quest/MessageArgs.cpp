/*
 * Looks up a message's values by index, answering one shared empty value past the end.
 */
#include "engine/quest/MessageArgs.h"

namespace engine {

const MessageValue& MessageArgs::Value(std::size_t index) const {
    static const MessageValue kNothing;
    return index < values.size() ? values[index] : kNothing;
}

}  // namespace engine
