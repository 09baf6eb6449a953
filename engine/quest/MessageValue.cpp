/*
 * Turns a message value into text by visiting the variant, with an overload for each alternative
 * and no catch-all.
 */
#include "engine/quest/MessageValue.h"

#include "engine/math/FloatText.h"

namespace engine {

std::string MessageValueText(const MessageValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int i) const { return std::to_string(i); }
        // std::to_string would give six decimals, 0.5 as "0.500000".
        std::string operator()(float f) const { return FloatText::Format(f); }
        // Without this overload a bool would convert to int and print as 1 or 0.
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(QuestState s) const { return QuestStateName(s); }
        std::string operator()(QuestNodeState s) const { return QuestNodeStateName(s); }
        std::string operator()(const TextField& t) const { return t.value; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace engine
