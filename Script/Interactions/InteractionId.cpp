/*
 * Works out the identifier anew on each call, so with an empty id a renamed object answers with
 * its new name.
 */
#include "Script/Interactions/InteractionId.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Interactions {

const std::string& InteractionId::Id() const { return id.empty() ? gameObject()->name() : id; }

namespace {
const engine::TypeRegistration<InteractionId> kInteractionId("InteractionId", [](auto& t) { t.Field("id", &InteractionId::id); });
}  // namespace

}  // namespace Script::Interactions
