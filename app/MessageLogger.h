#pragma once

#include <string>

namespace engine {
class MessageBus;
struct MessageArgs;
}  // namespace engine

namespace app {

// Writes every message sent on the runtime's message bus into the log, so scenarios can
// expect them (expect-message) since the last clear-log.
class MessageLogger {
public:
    explicit MessageLogger(engine::MessageBus& bus);
    ~MessageLogger();
    MessageLogger(const MessageLogger&) = delete;
    MessageLogger& operator=(const MessageLogger&) = delete;

    // The start of the line logged for a message with this name and parameter.
    static std::string LinePrefix(const std::string& message, const std::string& parameter);
    static std::string Line(const engine::MessageArgs& args);

private:
    engine::MessageBus& bus_;
    int observer_ = 0;
};

}  // namespace app
