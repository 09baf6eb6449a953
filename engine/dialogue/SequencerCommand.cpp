/*
 * Gives a command its inputs while it runs. Parameters stay as text and are converted on each
 * request, and the clock, mute state and logging switches are looked up in the world on each call,
 * so a change made during a command is seen by its next query.
 */
#include "engine/dialogue/SequencerCommand.h"

#include <cctype>
#include <climits>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/dialogue/DialogueDebug.h"
#include "engine/dialogue/LuaEnvironment.h"
#include "engine/dialogue/Sequencer.h"

namespace engine {

const std::string& SequencerCommand::GetParameter(int i) const {
    // Callers get a reference, so the empty answer has to outlive the call.
    static const std::string kNone;
    return i >= 0 && i < Parameters() ? parameters_[static_cast<std::size_t>(i)] : kNone;
}

bool SequencerCommand::ReadInt(const std::string& text, int& out) {
    std::size_t at = 0, end = text.size();
    while (at < end && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    while (end > at && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (at < end && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at == end) return false;
    long long value = 0;
    for (; at < end; ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) return false;
        value = value * 10 + (text[at] - '0');
        // The bound is one above INT_MAX so that "-2147483648" can be gathered before its sign is
        // applied; "2147483648" passes here and is refused by the range check below. Stopping this
        // early also keeps a long row of digits from overflowing `value`.
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

int SequencerCommand::GetParameterAsInt(int i, int defaultValue) const {
    int value = 0;
    return i < Parameters() && ReadInt(GetParameter(i), value) ? value : defaultValue;
}

Transform* SequencerCommand::GetSubject(int i, Transform* defaultSubject) const {
    const std::string& name = GetParameter(i);
    // Only an empty parameter gives the default; an unknown name gives null. The two reserved
    // words are tested before the search, so they win over scene objects with those names.
    if (name.empty()) return defaultSubject;
    if (name == "speaker") return speaker();
    if (name == "listener") return listener();
    GameObject* found = GameObject::Find(name);
    return found ? found->transform() : nullptr;
}

bool SequencerCommand::IsAudioMuted() const { return world().Get<LuaEnvironment>().GetBool("Mute"); }

double SequencerCommand::DialogueTime() const { return world().Get<Sequencer>().DialogueTime(); }

bool SequencerCommand::logWarnings() const { return world().Get<DialogueDebug>().logWarnings; }

bool SequencerCommand::logInfo() const { return world().Get<DialogueDebug>().logInfo; }

bool SequencerCommand::reportMissingAudioFiles() const { return world().Get<Sequencer>().reportMissingAudioFiles; }

}  // namespace engine
