/*
 * Registers the subtitle panel type on top of its standard base, adding the extra label slot as a
 * field.
 */
#include "Script/Dialogues/ActorNameSubtitlePanel.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Dialogues {

namespace {
const engine::TypeRegistration<ActorNameSubtitlePanel> kActorNameSubtitlePanel("ActorNameSubtitlePanel", [](auto& t) {
    t.template Base<engine::StandardSubtitlePanel>();
    t.Field("actorNameText", &ActorNameSubtitlePanel::actorNameText);
});
}  // namespace

}  // namespace Script::Dialogues
