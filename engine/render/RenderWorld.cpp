/*
 * Picks the one light and the one settings component that apply to a frame, both by the same rule
 * over the lists in enabling order.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

template <class T>
const T* PreferActiveScene(const Runtime& world, const std::vector<T*>& list) {
    const Scene* active = world.activeScene();
    for (const T* x : list)
        if (x->gameObject()->scene() == active) return x;
    // With none in the active scene, the earliest enabled one applies; an empty list gives null,
    // for which SceneDrawer has defaults.
    return list.empty() ? nullptr : list.front();
}

}  // namespace

const Light* RenderWorld::mainLight() const { return PreferActiveScene(world_, lights_); }

const RenderSettings* RenderWorld::activeSettings() const { return PreferActiveScene(world_, settings_); }

}  // namespace engine
