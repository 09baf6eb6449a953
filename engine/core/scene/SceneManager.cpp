#include "engine/core/scene/SceneManager.h"

#include <limits>

#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneLoader.h"
#include "engine/core/scene/SceneManagerState.h"
#include "engine/core/scene/SceneSource.h"

namespace engine {

namespace {
SceneManagerState& S() { return Runtime::Current().Get<SceneManagerState>(); }
}  // namespace

void SceneManager::SetSource(SceneSource* source) { S().source = source; }

SceneSource* SceneManager::source() {
    Runtime* rt = Runtime::CurrentOrNull();
    auto* state = rt ? rt->Find<SceneManagerState>() : nullptr;
    return state ? state->source : nullptr;
}

bool SceneManager::IsInBuild(const std::string& name) { return source() && source()->Contains(name); }

std::vector<std::string> SceneManager::sceneNamesInBuild() {
    return source() ? source()->sceneNames() : std::vector<std::string>{};
}

Scene* SceneManager::GetActiveScene() {
    auto* rt = Runtime::CurrentOrNull();
    return rt ? rt->activeScene() : nullptr;
}

std::string SceneManager::activeSceneName() {
    Scene* s = GetActiveScene();
    return s ? s->name() : std::string();
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsInBuild(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build's scene list.");
        return false;
    }
    S().pending = name;
    S().hasPending = true;
    return true;
}

bool SceneManager::singleLoadPending() { return S().hasPending; }

void SceneManager::UnloadAll(Scene* keep) {
    auto& rt = Runtime::Current();
    for (Scene* scene : rt.loadedScenes())
        if (!scene->isPersistent() && scene != keep) rt.UnloadScene(scene);
}

Scene* SceneManager::LoadSceneNow(const std::string& name) {
    auto& rt = Runtime::Current();
    if (!IsInBuild(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build's scene list.");
        return nullptr;
    }
    SceneLoader::EndForSingleLoad(name);
    Scene* scene = rt.CreateScene(name);
    UnloadAll(scene);
    rt.SetActiveScene(scene);
    auto job = S().source->Begin(name, scene);
    if (!job) return scene;
    while (!job->Step(std::numeric_limits<int>::max())) {
    }
    job->Activate();
    return scene;
}

Scene* SceneManager::LoadAdditiveNow(const std::string& name) {
    Scene* scene = nullptr;
    auto job = BeginAdditive(name, &scene);
    if (!job) return scene;
    while (!job->Step(std::numeric_limits<int>::max())) {
    }
    job->Activate();
    return scene;
}

std::unique_ptr<SceneBuildJob> SceneManager::BeginAdditive(const std::string& name, Scene** scene) {
    *scene = nullptr;
    if (!IsInBuild(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build's scene list.");
        return nullptr;
    }
    *scene = Runtime::Current().CreateScene(name);
    return S().source->Begin(name, *scene);
}

}  // namespace engine
