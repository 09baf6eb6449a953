#pragma once

namespace engine {

struct MessageArgs;

// Receives the messages it is registered for on the message bus (MessageBus::AddListener).
// The bus keeps a plain pointer: a handler removes itself (RemoveListener) before it goes.
class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual void OnMessage(const MessageArgs& args) = 0;
};

}  // namespace engine
