/*
 * Turns each message the bus sends into one log line, through a send observer that is registered
 * for as long as the logger lives, so the bus must outlive the logger.
 */
#include "app/MessageLogger.h"

#include "engine/core/platform/Log.h"
#include "engine/quest/MessageBus.h"

namespace app {

MessageLogger::MessageLogger(engine::MessageBus& bus) : bus_(bus) {
    observer_ = bus_.AddSendObserver([](const engine::MessageArgs& args) { engine::Log::Info(Line(args)); });
}

MessageLogger::~MessageLogger() { bus_.RemoveSendObserver(observer_); }

std::string MessageLogger::LinePrefix(const std::string& message, const std::string& parameter) {
    return "[host] message '" + message + "' parameter '" + parameter + "'";
}

std::string MessageLogger::Line(const engine::MessageArgs& args) {
    std::string line = LinePrefix(args.message, args.parameter);
    // Values and sender come after the prefix, so a line starts with what LinePrefix gives for the
    // same message and parameter.
    if (!args.values.empty()) {
        line += " values";
        for (const auto& v : args.values) line += " '" + engine::MessageValueText(v) + "'";
    }
    if (args.sender) line += " from " + args.sender->name();
    return line;
}

}  // namespace app
