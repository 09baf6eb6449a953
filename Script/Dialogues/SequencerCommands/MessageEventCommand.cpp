/*
 * Registers the command type under its class name, with no base or fields listed.
 */
#include "Script/Dialogues/SequencerCommands/MessageEventCommand.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Dialogues::SequencerCommands {

namespace {
const engine::TypeRegistration<MessageEventCommand> kMessageEventCommand("MessageEventCommand", [](auto&) {});
}  // namespace

}  // namespace Script::Dialogues::SequencerCommands
