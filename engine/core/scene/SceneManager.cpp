#include "engine/core/scene/SceneManager.h"

#include <limits>

#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneLoader.h"
#include "engine/core/scene/SceneSource.h"

namespace engine {

namespace {

struct State {
    SceneSource* source = nullptr;
    std::uint64_t hooked = 0;  // the id of the runtime the hook is in
    int hookId = 0;
    std::string pending;
    bool hasPending = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void SceneManager::SetSource(SceneSource* source) { S().source = source; }
SceneSource* SceneManager::source() { return S().source; }

bool SceneManager::IsInBuild(const std::string& name) { return S().source && S().source->Contains(name); }

std::vector<std::string> SceneManager::sceneNamesInBuild() {
    return S().source ? S().source->sceneNames() : std::vector<std::string>{};
}

Scene* SceneManager::GetActiveScene() {
    auto* rt = Runtime::CurrentOrNull();
    return rt ? rt->activeScene() : nullptr;
}

std::string SceneManager::activeSceneName() {
    Scene* s = GetActiveScene();
    return s ? s->name() : std::string();
}

void SceneManager::EnsureHooked() {
    auto& s = S();
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt || s.hooked == rt->id()) return;
    s.hooked = rt->id();
    s.hasPending = false;
    s.hookId = rt->AddHook(FramePhase::Input, [] { RunPending(); });
}

void SceneManager::RunPending() {
    auto& s = S();
    if (!s.hasPending) return;
    s.hasPending = false;
    std::string name = std::move(s.pending);
    LoadSceneNow(name);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsInBuild(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build's scene list.");
        return false;
    }
    EnsureHooked();
    S().pending = name;
    S().hasPending = true;
    return true;
}

bool SceneManager::singleLoadPending() {
    EnsureHooked();
    return S().hasPending;
}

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
