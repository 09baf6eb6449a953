#pragma once

namespace engine {

struct GameEvent;

// Receives the events of a game-event bus it is registered with (GameEventBus::AddListener).
// The bus keeps a plain pointer: a listener removes itself before it is destroyed.
class GameEventListener {
public:
    virtual ~GameEventListener() = default;
    virtual void OnGameEvent(const GameEvent& gameEvent) = 0;
};

}  // namespace engine
