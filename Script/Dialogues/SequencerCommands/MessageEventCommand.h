#pragma once

#include "engine/dialogue/SequencerCommand.h"

namespace Script::Dialogues::SequencerCommands {

// A sequence command class with no behaviour of its own. Its name lacks the "SequencerCommand"
// prefix, so no sequence word makes one.
class MessageEventCommand : public engine::SequencerCommand {};

}  // namespace Script::Dialogues::SequencerCommands
