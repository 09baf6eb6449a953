#pragma once

#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/events/GameEvent.h"

namespace engine {

class GameEventListener;

// Broadcasts game events to registered listeners. Delivery is immediate and synchronous:
// every listener registered when the event is raised has received it before Raise returns.
//
// Listeners may be added or removed while an event is being delivered (also from inside a
// listener's handler): a listener removed during a delivery is not called for the rest of it,
// and one added during a delivery first hears the next event.
//
// A system of the runtime: the game reaches its world's with world().Get<GameEventBus>(); tests
// may also construct their own.
class GameEventBus : public System {
public:
    GameEventBus() = default;
    GameEventBus(const GameEventBus&) = delete;
    GameEventBus& operator=(const GameEventBus&) = delete;


    // Registers a listener; adding one that is already registered keeps the one registration.
    // A null listener is ignored.
    void AddListener(GameEventListener* listener);
    // Removes the listener's registration; unknown listeners are ignored.
    void RemoveListener(GameEventListener* listener);

    void Raise(const GameEvent& gameEvent);
    void Raise(std::string_view name, int intValue = 0, Vector2 vector2 = {}, Vector3 vector3 = {},
               bool boolValue = false, std::string_view text = {});

private:
    void Compact();

    // Removed listeners leave a null slot while a delivery runs; the slots are
    // compacted once the outermost delivery has finished.
    std::vector<GameEventListener*> listeners_;
    int deliveryDepth_ = 0;
};

}  // namespace engine
