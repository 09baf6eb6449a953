#pragma once

#include "engine/events/GameEventBus.h"
#include "engine/events/GameEventListener.h"

namespace app {

// Writes every game event raised on the bus into the log, so scenarios can expect them.
class GameEventLogger : public engine::GameEventListener {
public:
    GameEventLogger();
    ~GameEventLogger() override;
    void OnGameEvent(const engine::GameEvent& gameEvent) override;

private:
    engine::GameEventBus& bus_;  // the current runtime's when made; the logger goes first
};

}  // namespace app
