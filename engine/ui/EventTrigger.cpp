/*
 * Registers the trigger's two events as properties, reached through the public accessors because
 * the members behind them are private.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {
namespace {
const TypeRegistration<EventTrigger> kEventTrigger("EventTrigger", [](auto& t) {
    t.Property("onPointerDown", &EventTrigger::onPointerDown);
    t.Property("onPointerUp", &EventTrigger::onPointerUp);
});
}  // namespace
}  // namespace engine
