/*
 * Forwards scene operations by name to the SceneSystem of the world that is current at the time of
 * the call, keeping no state of its own. Reads such as source, IsInBuild and activeSceneName go
 * through a lookup that may find nothing and then give null, false or empty. Operations that load,
 * unload or set the source go through Scenes(), so they need a current world.
 */
#include "engine/core/scene/SceneManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneSource.h"
#include "engine/core/scene/SceneSystem.h"

namespace engine {

namespace {

// SceneManager is a static front of the game's, with no object to ask: the scenes of the world
// the game runs in. The reads below are safe outside a world too.
SceneSystem& Scenes() { return Runtime::Current().Get<SceneSystem>(); }
// Null in two cases: no world is current, or the current one holds no SceneSystem yet. Callers
// check the result before using it.
SceneSystem* ScenesOrNull() {
    Runtime* world = Runtime::CurrentOrNull();
    return world ? world->Find<SceneSystem>() : nullptr;
}

}  // namespace

void SceneManager::SetSource(SceneSource* source) { Scenes().SetSource(source); }

SceneSource* SceneManager::source() {
    SceneSystem* scenes = ScenesOrNull();
    return scenes ? scenes->source() : nullptr;
}

bool SceneManager::IsInBuild(const std::string& name) {
    SceneSystem* scenes = ScenesOrNull();
    return scenes && scenes->IsInBuild(name);
}

std::vector<std::string> SceneManager::sceneNamesInBuild() {
    SceneSystem* scenes = ScenesOrNull();
    return scenes ? scenes->sceneNamesInBuild() : std::vector<std::string>{};
}

Scene* SceneManager::GetActiveScene() {
    Runtime* world = Runtime::CurrentOrNull();
    return world ? world->activeScene() : nullptr;
}

// Empty when there is no active scene, so callers need no null check.
std::string SceneManager::activeSceneName() {
    Scene* s = GetActiveScene();
    return s ? s->name() : std::string();
}

bool SceneManager::LoadScene(const std::string& name) { return Scenes().LoadScene(name); }
bool SceneManager::singleLoadPending() { return Scenes().singleLoadPending(); }
void SceneManager::UnloadAll(Scene* keep) { Scenes().UnloadAll(keep); }
Scene* SceneManager::LoadSceneNow(const std::string& name) { return Scenes().LoadSceneNow(name); }
Scene* SceneManager::LoadAdditiveNow(const std::string& name) { return Scenes().LoadAdditiveNow(name); }

std::unique_ptr<SceneBuildJob> SceneManager::BeginAdditive(const std::string& name, Scene** scene) {
    return Scenes().BeginAdditive(name, scene);
}

}  // namespace engine
