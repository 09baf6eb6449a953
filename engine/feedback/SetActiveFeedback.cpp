/*
 * Sets the target object's active state to the authored flag when played; an unset or already
 * destroyed target makes Play do nothing.
 */
#include "engine/feedback/SetActiveFeedback.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

void SetActiveFeedback::Play() {
    if (target) target->SetActive(active);
}

namespace {
const TypeRegistration<SetActiveFeedback> kSetActiveFeedback("SetActiveFeedback", [](auto& t) {
    t.Field("target", &SetActiveFeedback::target);
    t.Field("active", &SetActiveFeedback::active);
});
}  // namespace

}  // namespace engine
