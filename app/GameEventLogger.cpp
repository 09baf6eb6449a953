#include "app/GameEventLogger.h"

#include "engine/core/platform/Log.h"
#include "engine/events/GameEventBus.h"

namespace app {

GameEventLogger::GameEventLogger() { engine::GameEventBus::Instance().AddListener(this); }
GameEventLogger::~GameEventLogger() { engine::GameEventBus::Instance().RemoveListener(this); }

void GameEventLogger::OnGameEvent(const engine::GameEvent& e) { engine::Log::Info("[host] game event " + e.name); }

}  // namespace app
