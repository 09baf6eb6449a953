/*
 * Hands a scene's walker limits to the navigation system in Awake and asks for the mesh in Start,
 * so the mesh is made for these limits and not the defaults. The limits are also registered as
 * reflected fields with ranges.
 */
#include "engine/navigation/NavigationSettings.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

void NavigationSettings::Awake() {
    if (Scene* scene = gameObject()->scene()) world().Get<NavigationSystem>().SetSettings(*scene, settings());
}

// With no scene, MeshFor returns null and nothing is made.
void NavigationSettings::Start() { world().Get<NavigationSystem>().MeshFor(gameObject()->scene()); }

namespace {
const TypeRegistration<NavigationSettings> kNavigationSettings("NavigationSettings", [](auto& t) {
    t.Field("agentRadius", &NavigationSettings::agentRadius).Range(0.05f, 5.0f);
    t.Field("agentHeight", &NavigationSettings::agentHeight).Range(0.1f, 10.0f);
    t.Field("agentClimb", &NavigationSettings::agentClimb).Range(0.0f, 5.0f);
    t.Field("agentSlope", &NavigationSettings::agentSlope).Range(0.0f, 90.0f);
});
}  // namespace

}  // namespace engine
