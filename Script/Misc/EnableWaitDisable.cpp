/*
 * Runs one routine from Start that waits, switches a panel on, waits again and switches it off.
 */
#include "Script/Misc/EnableWaitDisable.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Misc {

void EnableWaitDisable::Start() { StartRoutine(ShowForAWhile()); }

engine::Routine EnableWaitDisable::ShowForAWhile() {
    co_await engine::WaitForSeconds(_delay);
    // The panel is tested after each wait because it may have been destroyed meanwhile; an
    // unassigned one is skipped.
    if (_panelToEnalbe) _panelToEnalbe->SetActive(true);
    co_await engine::WaitForSeconds(_Wait);
    if (_panelToEnalbe) _panelToEnalbe->SetActive(false);
}

namespace {
const engine::TypeRegistration<EnableWaitDisable> kEnableWaitDisable("EnableWaitDisable", [](auto& t) {
    t.Field("_delay", &EnableWaitDisable::_delay);
    t.Field("_Wait", &EnableWaitDisable::_Wait);
    t.Field("_panelToEnalbe", &EnableWaitDisable::_panelToEnalbe);
});
}  // namespace

}  // namespace Script::Misc
