#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/object/Ref.h"
#include "engine/quest/MessageArgs.h"

namespace engine {

class GameObject;
class MessageHandler;
class Object;

// The message bus that the dialogue and quest systems share: a message (a name), a parameter
// and a list of values, from a sender to every handler registered for that message.
//
// Delivery is immediate: Send has called every matching handler before it returns. A handler
// matches when it registered for the message with an empty parameter (any parameter) or with
// the sent parameter; names and parameters compare exactly. Handlers are called in the order
// they registered, once per matching registration. Handlers may register and remove handlers
// (and send) from inside a delivery: one removed during a delivery is not called for the rest
// of it, one added during a delivery first hears the next message.
//
// A system of the runtime: world().Get<MessageBus>().
class MessageBus : public System {
public:
    using Observer = std::function<void(const MessageArgs&)>;

    MessageBus() = default;
    MessageBus(const MessageBus&) = delete;
    MessageBus& operator=(const MessageBus&) = delete;

    void Send(const Object* sender, std::string_view message, std::string_view parameter,
              std::vector<MessageValue> values = {});
    void Send(const MessageArgs& args);

    // An empty parameter means any parameter. A null handler or an empty message is ignored;
    // registering the same (handler, message, parameter) twice keeps one registration.
    void AddListener(MessageHandler* handler, std::string_view message, std::string_view parameter = {});
    // Removes every registration of the handler.
    void RemoveListener(MessageHandler* handler);
    // Removes the handler's registrations for this message (and parameter, when not empty).
    void RemoveListener(MessageHandler* handler, std::string_view message, std::string_view parameter = {});
    std::size_t listenerCount() const;

    // Logs each delivery to a handler that is a component of this object, while on.
    void SetDeliveryLogging(const GameObject* object, bool on);
    bool IsDeliveryLogging(const GameObject* object) const;

    // Told of every message sent, before it is delivered (the host's message record).
    int AddSendObserver(Observer observer);
    void RemoveSendObserver(int id);

private:
    struct Registration {
        MessageHandler* handler;
        std::string message;
        std::string parameter;
    };
    struct ObserverEntry {
        int id;
        Observer fn;
    };

    void Deliver(MessageHandler* handler, const MessageArgs& args);
    void Compact();

    std::vector<Registration> registrations_;  // a removed one keeps a null handler until compacted
    std::vector<Ref<GameObject>> logged_;
    std::vector<ObserverEntry> observers_;
    int nextObserverId_ = 1;
    int deliveryDepth_ = 0;
};

}  // namespace engine
