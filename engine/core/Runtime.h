#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/core/System.h"
#include "engine/core/time/FrameClock.h"
#include "engine/core/time/RoutineScheduler.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class SceneSystem;

// The world: every object and component, the routine scheduler, the simulated clock and the
// systems (per-world services), the first of them the SceneSystem, which holds the scenes. Step
// is the frame, in order; its comment lists the systems' slots.
class Runtime {
public:
    Runtime() : Runtime(RuntimeOptions{}) {}
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The most recently constructed live runtime. Only for the host's edge and the static fronts
    // the game calls with no object to ask (Time, Screen, Network, SceneManager, ...); everything
    // else reaches its world through its object (world()) or the runtime that made it.
    static Runtime& Current();
    static Runtime* CurrentOrNull();
    // Unique for every runtime of the process, also when one is made where an old one was.
    std::uint64_t id() const { return id_; }

    const RuntimeOptions& options() const { return options_; }

    // Systems: per-world services, one of each type. Add makes one with these arguments (an
    // existing one is kept and returned); Get returns the one there is, making it on first use
    // from (Runtime&) or from nothing; Find returns null when there is none.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        if (T* existing = Find<T>()) return *existing;
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AdoptSystem(SystemTypeIndex<T>(), std::move(owned));
        return *raw;
    }
    template <class T>
    T& Get() {
        if (T* existing = Find<T>()) return *existing;
        if constexpr (std::is_constructible_v<T, Runtime&>)
            return Add<T>(*this);
        else
            return Add<T>();
    }
    template <class T>
    T* Find() const {
        std::size_t index = SystemTypeIndex<T>();
        return index < systemsByType_.size() ? static_cast<T*>(systemsByType_[index]) : nullptr;
    }

    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    // Counts every transform change in this world: nothing moved while it stays the same.
    std::uint64_t transformChanges() const { return transformChanges_; }
    void NoteTransformChange() { ++transformChanges_; }

    // Frames.
    void Step();
    void StepFrames(int count);
    // Steps frames at the target frame rate until this much unscaled time has passed.
    void StepSeconds(double seconds);
    bool inFrame() const { return inFrame_; }

    // Scenes: the SceneSystem's, asked for here because so many callers do.
    Scene* CreateScene(const std::string& name);
    Scene* persistentScene() const;
    Scene* activeScene() const;
    void SetActiveScene(Scene* scene);
    std::vector<Scene*> loadedScenes() const;  // load order, the persistent scene last
    Scene* FindScene(const std::string& name) const;
    // The handle of the scene made last (each new scene gets a larger one).
    int newestSceneHandle() const;
    // Destroys every object of the scene now and forgets the scene.
    void UnloadScene(Scene* scene);
    // Moves a root object (or the root of this object) into the persistent scene.
    void KeepAcrossLoads(GameObject* object);

    // Objects.
    GameObject* CreateObject(const std::string& name, Scene* scene);
    // While a batch is open, created components wait; closing the outermost batch wakes and
    // enables them all in execution order, before any of them starts.
    void BeginBatch();
    void EndBatch();
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    // These objects (each with its children) now, as one batch.
    void DestroyNow(std::vector<Object*> objects);
    std::size_t objectCount() const { return objects_.size(); }

    // Internal: called by GameObject and Component.
    void OnComponentAdded(Component* component, const std::type_info& type);
    void OnActiveChanged(GameObject* object);
    void OnEnabledChanged(Component* component);

private:
    // A small number per system type, the same in every runtime of the process (type identity
    // is process-wide; the systems themselves are not).
    static std::size_t NextSystemTypeIndex();
    template <class T>
    static std::size_t SystemTypeIndex() {
        static const std::size_t index = NextSystemTypeIndex();
        return index;
    }
    void AdoptSystem(std::size_t typeIndex, std::unique_ptr<System> system);
    void RunSystems(FramePhase phase);
    void RebuildSchedule();

    void RefreshLive(GameObject* object, std::vector<Component*>& woke, std::vector<Component*>& slept);
    void Wake(std::vector<Component*>& components);
    void FlushStarts();
    void MergePending();
    template <void (Component::*Call)()>
    void Dispatch(const std::vector<Component*>& list);
    void CompactLists();
    void ProcessDestroyQueue();
    void DestroyBatch(std::vector<Object*>& objects);
    void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);

    struct ScheduledRun {
        int order;
        System* system;
    };
    static constexpr int kPhaseCount = 5;

    RuntimeOptions options_;
    std::vector<std::unique_ptr<System>> systems_;   // in the order they were added
    std::vector<System*> systemsByType_;             // by SystemTypeIndex
    std::vector<ScheduledRun> schedule_[kPhaseCount];
    bool scheduleDirty_ = false;

    FrameClock clock_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    SceneSystem* scenes_ = nullptr;  // one of systems_, made first

    // One dispatch list per call, each sorted by (execution order, creation order); a component
    // is in a list only when its type overrides that call.
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> pending_;    // added since the last merge, for either list
    std::vector<Component*> startQueue_;
    std::vector<Component*> batch_;
    int batchDepth_ = 0;
    bool dispatching_ = false;
    bool needsCompact_ = false;
    bool inFrame_ = false;
    std::uint64_t transformChanges_ = 0;

    std::vector<Object*> destroyQueue_;
    Runtime* previous_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
