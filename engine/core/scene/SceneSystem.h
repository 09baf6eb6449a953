#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/core/scene/SceneLoadRequest.h"
#include "engine/core/scene/SceneLoadStatus.h"
#include "engine/core/time/Routine.h"

namespace engine {

class GameObject;
class Scene;
class SceneBuildJob;
class SceneSource;

// The scenes of one world and their loading, in one place: the loaded scenes (the runtime makes
// this system first and asks it for them), where scenes come from (the build's list), the
// changes of the loaded scenes, the single-mode load asked for during a frame (it runs in this
// system's slot at the start of the next: input phase, after the web poll and the ads tick, so a
// load asked for by an answer or a closed ad runs in that frame) and the additive load in
// progress with its loading screen. SceneManager is a thin static front over it; the SceneLoader
// component asks it for a load and carries the load's routine.
class SceneSystem : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 30}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    // Starts with the persistent scene and an empty active one ("Untitled").
    explicit SceneSystem(Runtime& world);
    ~SceneSystem() override;

    // The loaded scenes.
    Scene* CreateScene(const std::string& name);
    Scene* persistentScene() const { return persistent_; }
    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene* scene);
    std::vector<Scene*> loadedScenes() const;  // load order, the persistent scene last
    Scene* FindScene(const std::string& name) const;
    // The handle of the scene made last (each new scene gets a larger one).
    int newestSceneHandle() const { return nextSceneHandle_ - 1; }
    // Destroys every object of the scene now and forgets the scene.
    void UnloadScene(Scene* scene);
    // Moves a root object (or the root of this object) into the persistent scene.
    void KeepAcrossLoads(GameObject* object);

    // Owned by the caller; it must outlive its use.
    void SetSource(SceneSource* source) { source_ = source; }
    SceneSource* source() const { return source_; }
    bool IsInBuild(const std::string& name) const;
    std::vector<std::string> sceneNamesInBuild() const;

    // Single mode: every loaded scene is replaced by `name` (objects kept across loads survive)
    // at the start of the next frame. False, after a log line, when the scene is not in the build.
    bool LoadScene(const std::string& name);
    bool singleLoadPending() const { return hasPending_; }
    // The same, now; a load with a loading screen in progress ends first.
    Scene* LoadSceneNow(const std::string& name);
    // Builds `name` beside the loaded scenes, now, without making it active.
    Scene* LoadAdditiveNow(const std::string& name);
    // Starts building `name` beside the loaded scenes; the job activates it later.
    std::unique_ptr<SceneBuildJob> BeginAdditive(const std::string& name, Scene** scene);
    // Destroys every loaded scene but the persistent one (and `keep`, when given).
    void UnloadAll(Scene* keep = nullptr);

    // The additive load with a loading screen: one at a time, its routine carried by `carrier`
    // (the SceneLoader). False (after a log line) when refused.
    bool Load(const SceneLoadRequest& request, Component& carrier);
    bool isLoading() const { return loading_ && carrier_; }
    const SceneLoadStatus& status() const;

private:
    Routine LoadRoutine(SceneLoadRequest request);
    Routine Fade(Ref<Component> view, float from, float to, float duration, const std::function<float(float)>& curve);
    Routine Delay(float seconds);
    void Trace(const std::string& step);
    // A single-mode load of `replacing` replaces every scene: the load in progress (if any) ends
    // here, with its routines, so nothing of it touches the scenes that go.
    void EndLoadFor(const std::string& replacing);
    void ReportNotInBuild(const std::string& name) const;

    Runtime& world_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    int nextSceneHandle_ = 1;

    SceneSource* source_ = nullptr;
    bool hasPending_ = false;
    std::string pending_;

    Ref<Component> carrier_;
    bool loading_ = false;
    bool debug_ = false;
    SceneLoadStatus status_;
};

}  // namespace engine
