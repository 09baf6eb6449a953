/*
 * Sends the configured message and parameter when a collider enters the trigger, and remembers in
 * `_isTriggered` that it has done so.
 */
#include "Script/Quests/MessageSytemOnTrigger.h"

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/quest/MessageBus.h"

namespace Script::Quests {

void MessageSytemOnTrigger::OnTriggerEnter(engine::Collider*) {
    // The flag is set by each send but blocks only while `_once` is on, so switching `_once` on
    // after a send stops the next one.
    if (_once && _isTriggered) return;
    world().Get<engine::MessageBus>().Send(this, _massage, _parameter);
    _isTriggered = true;
    engine::Log::Info("Message sent: " + _massage + " with parameter: " + _parameter + " from " + gameObject()->name(),
                      this);
}

namespace {
const engine::TypeRegistration<MessageSytemOnTrigger> kMessageSytemOnTrigger("MessageSytemOnTrigger", [](auto& t) {
    t.Field("_once", &MessageSytemOnTrigger::_once);
    t.Field("_massage", &MessageSytemOnTrigger::_massage);
    t.Field("_parameter", &MessageSytemOnTrigger::_parameter);
});
}  // namespace

}  // namespace Script::Quests
