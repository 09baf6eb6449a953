#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// Where a frame hook runs in the frame order.
enum class FramePhase {
    Input,       // queued input and UI pointer events, web request polling, service ticks
    FixedStep,   // once per fixed step (physics), as many as the elapsed time needs
    PostUpdate,  // after the per-frame calls and routine waits: tweens, sequencer
    PostLate,    // after the after-frame calls, before end-of-frame routines
};

// The world: every scene, object and component, the routine scheduler and the simulated clock.
// One frame, in order (Step):
//   queued starts; Input hooks; fixed steps (FixedStep hooks); starts of new components;
//   Update of every enabled component (execution order, then creation order); routines waiting
//   for the next frame, seconds or a condition; PostUpdate hooks; LateUpdate; PostLate hooks;
//   routines waiting for the end of the frame; destruction of objects destroyed this frame.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the game code talks to (the most recently constructed live one).
    static Runtime& Current();
    static Runtime* CurrentOrNull();
    // Unique for every runtime of the process, also when one is made where an old one was.
    std::uint64_t id() const { return id_; }

    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }

    // Frames.
    void Step();
    void StepFrames(int count);
    // Steps frames at the target frame rate until this much unscaled time has passed.
    void StepSeconds(double seconds);
    bool inFrame() const { return inFrame_; }

    // Hooks of engine services into the frame order; the id removes it again.
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // Scenes.
    Scene* CreateScene(const std::string& name);
    Scene* persistentScene() const { return persistent_; }
    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene* scene);
    std::vector<Scene*> loadedScenes() const;  // load order, the persistent scene last
    Scene* FindScene(const std::string& name) const;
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
    void QueueDestroy(class Object* object);
    void DestroyNow(class Object* object);
    std::size_t objectCount() const { return objects_.size(); }

    // Internal: called by GameObject and Component.
    void OnComponentAdded(Component* component, const std::type_info& type);
    void OnActiveChanged(GameObject* object);
    void OnEnabledChanged(Component* component);

private:
    void RefreshLive(GameObject* object, std::vector<Component*>& woke, std::vector<Component*>& slept);
    void Wake(std::vector<Component*>& components);
    void FlushStarts();
    void MergePending();
    void CompactLists();
    void RunHooks(FramePhase phase);
    void ProcessDestroyQueue();
    void DestroyBatch(std::vector<Object*>& objects);
    void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };

    FrameClock clock_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    int nextSceneHandle_ = 1;

    std::vector<Component*> dispatch_;   // sorted by (execution order, creation order)
    std::vector<Component*> pending_;    // added since the last merge
    std::vector<Component*> startQueue_;
    std::vector<Component*> batch_;
    int batchDepth_ = 0;
    bool dispatching_ = false;
    bool needsCompact_ = false;
    bool inFrame_ = false;
    std::uint64_t nextSequence_ = 1;

    std::vector<Object*> destroyQueue_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    Runtime* previous_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
