#include "engine/render/RenderWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

template <class T>
const T* PreferActiveScene(const std::vector<T*>& list) {
    const Scene* active = Runtime::Current().activeScene();
    for (const T* x : list)
        if (x->gameObject()->scene() == active) return x;
    return list.empty() ? nullptr : list.front();
}

}  // namespace

RenderWorld& RenderWorld::Of(Runtime& runtime) { return runtime.Get<RenderWorld>(); }

const Light* RenderWorld::mainLight() const { return PreferActiveScene(lights_); }

const RenderSettings* RenderWorld::activeSettings() const { return PreferActiveScene(settings_); }

}  // namespace engine
