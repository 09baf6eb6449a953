#include "engine/core/scene/SceneLoader.h"

#include "engine/core/Runtime.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/scene/SceneSystem.h"

namespace engine {

// The loader's operations are static ones of the game's, with no object to ask: the loader is
// the one of the world the game runs in.
bool SceneLoader::Load(const SceneLoadRequest& request) {
    SceneLoader* loader = Instance();
    return loader->world().Get<SceneSystem>().Load(request, *loader);
}

bool SceneLoader::IsLoading() { return HasInstance() && Instance()->world().Get<SceneSystem>().isLoading(); }

const SceneLoader::Status& SceneLoader::status() {
    static const Status kIdle;
    return HasInstance() ? Instance()->world().Get<SceneSystem>().status() : kIdle;
}

namespace {
const TypeRegistration<SceneLoader> kSceneLoader("SceneLoader", [](auto&) {});
}  // namespace

}  // namespace engine
