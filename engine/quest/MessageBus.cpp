/*
 * Delivers messages synchronously: observers hear a message first, then the matching registrations
 * in order. Handlers may change the registration list from inside a delivery, so a removal then
 * only nulls the handler pointer, and the entry is erased when the outermost Send ends. The depth
 * counter tells the two cases apart.
 */
#include "engine/quest/MessageBus.h"

#include <algorithm>
#include <exception>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/quest/MessageHandler.h"

namespace engine {

void MessageBus::Send(const Object* sender, std::string_view message, std::string_view parameter,
                      std::vector<MessageValue> values) {
    MessageArgs args;
    args.sender = sender;
    args.message = std::string(message);
    args.parameter = std::string(parameter);
    args.values = std::move(values);
    Send(args);
}

void MessageBus::Send(const MessageArgs& args) {
    for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i].fn(args);

    // Sends nest when a handler sends from OnMessage. Compacting when the inner one ends (depth 2
    // to 1) would shift entries under the outer loop's index and make it skip handlers, so only
    // the drop to 0 erases.
    struct DepthGuard {
        MessageBus& bus;
        explicit DepthGuard(MessageBus& b) : bus(b) { ++bus.deliveryDepth_; }
        ~DepthGuard() {
            if (--bus.deliveryDepth_ == 0) bus.Compact();
        }
    } guard(*this);

    // Registrations added while this message is delivered sit past `count` and hear the next one.
    const std::size_t count = registrations_.size();
    // Goes by index because a handler that adds a listener can make the vector reallocate. Deliver
    // gets the handler pointer by value, so `r` is not read again once a callback may have moved
    // the storage.
    for (std::size_t i = 0; i < count; ++i) {
        const Registration& r = registrations_[i];
        if (r.handler == nullptr || r.message != args.message) continue;
        if (!r.parameter.empty() && r.parameter != args.parameter) continue;
        Deliver(r.handler, args);
    }
}

void MessageBus::Deliver(MessageHandler* handler, const MessageArgs& args) {
    if (!logged_.empty()) {
        // Only handlers that are also components can be logged; the cast is not even tried while
        // no object has logging on.
        if (auto* component = dynamic_cast<Component*>(handler); component && IsDeliveryLogging(component->gameObject())) {
            std::string from = args.sender ? args.sender->name() : std::string("(none)");
            Log::Info("Message System: '" + args.message + "','" + args.parameter + "' from " + from + " to " +
                          component->name(),
                      component);
        }
    }
    // An exception ends here, so one failing handler does not keep the message from the handlers
    // after it.
    try {
        handler->OnMessage(args);
    } catch (const std::exception& e) {
        Log::Error("Message System: a handler failed on '" + args.message + "': " + e.what());
    } catch (...) {
        Log::Error("Message System: a handler failed on '" + args.message + "'");
    }
}

void MessageBus::AddListener(MessageHandler* handler, std::string_view message, std::string_view parameter) {
    if (handler == nullptr || message.empty()) return;
    // A nulled entry never matches, so a handler that removes and adds itself again during a
    // delivery gets a new entry at the end, past the running loop's count.
    for (const auto& r : registrations_)
        if (r.handler == handler && r.message == message && r.parameter == parameter) return;
    registrations_.push_back(Registration{handler, std::string(message), std::string(parameter)});
}

void MessageBus::RemoveListener(MessageHandler* handler) {
    for (auto& r : registrations_)
        if (r.handler == handler) r.handler = nullptr;
    if (deliveryDepth_ == 0) Compact();
}

void MessageBus::RemoveListener(MessageHandler* handler, std::string_view message, std::string_view parameter) {
    // An empty parameter is a wildcard here: with registrations for "Kill"/"Rat" and "Kill"/"",
    // removing "Kill"/"" drops both.
    for (auto& r : registrations_)
        if (r.handler == handler && r.message == message && (parameter.empty() || r.parameter == parameter))
            r.handler = nullptr;
    if (deliveryDepth_ == 0) Compact();
}

std::size_t MessageBus::listenerCount() const {
    // Entries nulled during a delivery may still be in the list, so its size would count too many.
    return static_cast<std::size_t>(
        std::count_if(registrations_.begin(), registrations_.end(), [](const Registration& r) { return r.handler; }));
}

void MessageBus::SetDeliveryLogging(const GameObject* object, bool on) {
    if (object == nullptr) return;
    // Dropping the object's old entry first keeps one entry however often logging is turned on;
    // refs that have gone empty are cleared on the way.
    std::erase_if(logged_, [object](const Ref<GameObject>& r) { return !r || r.get() == object; });
    if (on) logged_.emplace_back(const_cast<GameObject*>(object));
}

bool MessageBus::IsDeliveryLogging(const GameObject* object) const {
    if (object == nullptr) return false;
    return std::any_of(logged_.begin(), logged_.end(), [object](const Ref<GameObject>& r) { return r.get() == object; });
}

int MessageBus::AddSendObserver(Observer observer) {
    // Ids start at 1, so 0 tells the caller that nothing was added.
    if (!observer) return 0;
    int id = nextObserverId_++;
    observers_.push_back(ObserverEntry{id, std::move(observer)});
    return id;
}

void MessageBus::RemoveSendObserver(int id) {
    std::erase_if(observers_, [id](const ObserverEntry& e) { return e.id == id; });
}

void MessageBus::Compact() {
    std::erase_if(registrations_, [](const Registration& r) { return r.handler == nullptr; });
}

}  // namespace engine
