/*
 * Listens on the current runtime's event bus from construction to destruction and logs the name of
 * each event, so a runtime must already be current.
 */
#include "app/GameEventLogger.h"

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/events/GameEventBus.h"

namespace app {

GameEventLogger::GameEventLogger() : bus_(engine::Runtime::Current().Get<engine::GameEventBus>()) { bus_.AddListener(this); }
GameEventLogger::~GameEventLogger() { bus_.RemoveListener(this); }

void GameEventLogger::OnGameEvent(const engine::GameEvent& e) { engine::Log::Info("[host] game event " + e.name); }

}  // namespace app
