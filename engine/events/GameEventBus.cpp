/*
 * Delivers each raised event to the registered listeners in registration order, on the caller's
 * own stack. The methods share listeners_ and deliveryDepth_: while the depth is above zero a
 * removal only empties a slot, and the outermost Raise erases the empty slots as it ends.
 */
#include "engine/events/GameEventBus.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/events/GameEventListener.h"

namespace engine {

void GameEventBus::AddListener(GameEventListener* listener) {
    if (listener == nullptr) return;
    // A listener removed during a delivery no longer matches its nulled slot, so adding it again
    // appends a new one.
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(listener);
}

void GameEventBus::RemoveListener(GameEventListener* listener) {
    if (listener == nullptr) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    if (deliveryDepth_ > 0)
        *it = nullptr;  // keep the indices of the running delivery valid
    else
        listeners_.erase(it);
}

void GameEventBus::Raise(const GameEvent& gameEvent) {
    // The destructor lowers the depth however Raise is left. A Raise from inside a handler goes
    // from 1 to 2 and back to 1, so it does not compact under the outer loop.
    struct DepthGuard {
        GameEventBus& bus;
        explicit DepthGuard(GameEventBus& b) : bus(b) { ++bus.deliveryDepth_; }
        ~DepthGuard() {
            if (--bus.deliveryDepth_ == 0) bus.Compact();
        }
    } guard(*this);

    // Only the listeners registered now hear this event; later additions are appended past `count`.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index, because a handler that adds a listener may make the vector reallocate.
        GameEventListener* listener = listeners_[i];
        if (listener == nullptr) continue;
        try {
            listener->OnGameEvent(gameEvent);
        } catch (const std::exception& e) {
            Log::Error("GameEventBus: a listener failed while handling '" + gameEvent.name + "': " + e.what());
        } catch (...) {
            Log::Error("GameEventBus: a listener failed while handling '" + gameEvent.name + "'");
        }
    }
}

void GameEventBus::Raise(std::string_view name, int intValue, Vector2 vector2, Vector3 vector3, bool boolValue,
                         std::string_view text) {
    GameEvent gameEvent;
    gameEvent.name = std::string(name);
    gameEvent.intValue = intValue;
    gameEvent.vector2 = vector2;
    gameEvent.vector3 = vector3;
    gameEvent.boolValue = boolValue;
    gameEvent.text = std::string(text);
    Raise(gameEvent);
}

void GameEventBus::Compact() {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}

}  // namespace engine
