#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneSystem.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;
std::uint64_t g_nextRuntimeId = 1;

// How many calls ahead the frame dispatch asks for a component's memory.
constexpr std::size_t kDispatchLookahead = 8;

bool ByOrder(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->instanceId() < b->instanceId();
}

}  // namespace

Runtime::Runtime(const RuntimeOptions& options) : options_(options), previous_(g_current), id_(g_nextRuntimeId++) {
    g_current = this;
    scenes_ = &Add<SceneSystem>(*this);
    updates_.reserve(1024);
    lateUpdates_.reserve(1024);
    Log::SetClock([this] { return clock_.unscaledTime(); });
}

Runtime::~Runtime() {
    // Everything still alive is destroyed now, children with their roots.
    std::vector<Object*> all;
    for (Scene* scene : scenes_->loadedScenes())
        for (auto* root : scene->roots_) all.push_back(root);
    DestroyBatch(all);
    objects_.clear();
    // Systems go last, newest first, each told before any of them is gone.
    for (auto& system : systems_) system->OnRuntimeShutdown();
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
    systems_.clear();
    systemsByType_.clear();
    g_current = previous_;
    if (g_current) {
        Runtime* rt = g_current;
        Log::SetClock([rt] { return rt->clock_.unscaledTime(); });
    } else {
        Log::SetClock({});
    }
}

Runtime& Runtime::Current() {
    if (!g_current) {
        // Game code always runs inside a runtime; reaching here is a programming error.
        std::abort();
    }
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- frames

// The frame. Each system declares its slots next to its class, no two the same; these are the
// ones in use (phase, order: system):
//   Input    -100  WindowEvents       a window's events reach the input system (with --render)
//   Input       0  InputSystem        the frame's keys, mouse and touches; pointers to the UI
//   Input       1  TouchGestures      finger down, update and up events
//   Input      10  HttpClient         web requests move on; finished ones complete
//   Input      20  AdsService         the interstitial counts down; initialisation completes
//   Input      30  SceneSystem        the single-mode load asked for last frame runs
//   Input      35  EventSystem        pointer down, drag, up and click reach the interface
//   Input      40  PhysicsWorld       bodies' transforms follow their interpolated poses
//   Input      50  AssetLoader        requests of earlier frames complete
//   Input      70  StoreService       store answers: connection, products, purchases, confirmations
//   FixedStep -10  CharacterSystem    the player's capsule moves by its sweeps
//   FixedStep   0  PhysicsWorld       one 50 Hz step, then trigger enter/exit events
//   PostUpdate 10  DialogueManager    a line whose time is up ends
//   PostUpdate 20  TweenSystem        tweens and sequences advance
//   PostUpdate 30  CutsceneSequencer  running cutscenes move on by the frame's game time
//   PostUpdate 40  Sequencer          due sequence commands are made, stopped ones destroyed
//   PostUpdate 42  PlayableGraphs     playing graphs move their clips on and pose the objects
//   PostUpdate 45  SoundManager       ended sounds stop; a scene load frees non-persistent ones
//   PostUpdate 60  NavigationSystem   pathfinding agents search (telling their listeners first) and walk
//   PostLate   50  AudioOutput        the listener follows the main camera; voices end
//   PostLate  100  Renderer           the scene and the interface are drawn
//   EndFrame   50  SaveStore          a write that failed this frame is reported
void Runtime::Step() {
    inFrame_ = true;
    clock_.BeginFrame();
    routines_.SetFrame(clock_.frameCount());
    if (needsCompact_) CompactLists();

    FlushStarts();
    RunSystems(FramePhase::Input);

    while (clock_.TakeFixedStep()) {
        clock_.BeginFixedStep();
        RunSystems(FramePhase::FixedStep);
        clock_.EndFixedStep();
    }

    FlushStarts();
    MergePending();
    Dispatch<&Component::Update>(updates_);

    routines_.ResumeFrameWaits(clock_.frameCount(), clock_.time(), clock_.unscaledTime());
    RunSystems(FramePhase::PostUpdate);

    Dispatch<&Component::LateUpdate>(lateUpdates_);
    RunSystems(FramePhase::PostLate);

    routines_.ResumeEndOfFrameWaits();
    ProcessDestroyQueue();
    RunSystems(FramePhase::EndFrame);
    inFrame_ = false;
}

void Runtime::StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void Runtime::StepSeconds(double seconds) {
    double end = clock_.unscaledTime() + seconds - 1e-9;
    while (clock_.unscaledTime() < end) Step();
}

void Runtime::FlushStarts() {
    // Components enabled during a Start get started in the same flush.
    for (int pass = 0; pass < 16 && !startQueue_.empty(); ++pass) {
        std::vector<Component*> queue;
        queue.swap(startQueue_);
        queue.erase(std::remove(queue.begin(), queue.end(), nullptr), queue.end());
        std::stable_sort(queue.begin(), queue.end(), ByOrder);
        for (Component* c : queue) {
            if (!c) continue;
            c->startQueued_ = false;
            if (c->dead_ || c->started_) continue;
            if (!c->live_) continue;  // queued again when it is next enabled
            // An object already destroyed this frame counts as none: it does not start.
            if (c->destroyRequested_ || c->gameObject_->destroyRequested_) continue;
            c->started_ = true;
            c->Start();
        }
        if (startQueue_.empty()) {
            queue.clear();
            startQueue_.swap(queue);  // keep the capacity
        }
    }
}

template <void (Component::*Call)()>
void Runtime::Dispatch(const std::vector<Component*>& list) {
    dispatching_ = true;
    // Components added during the loop join at the next merge; destroyed ones read as null.
    Component* const* entries = list.data();
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The component a few calls on is asked for now, so its line has arrived by its turn.
        if (i + kDispatchLookahead < n) __builtin_prefetch(entries[i + kDispatchLookahead]);
        Component* c = entries[i];
        if (c && c->live_ && c->started_) (c->*Call)();
    }
    dispatching_ = false;
}

void Runtime::MergePending() {
    if (pending_.empty()) return;
    std::sort(pending_.begin(), pending_.end(), ByOrder);
    std::size_t updatesMid = updates_.size(), lateMid = lateUpdates_.size();
    for (auto* c : pending_) {
        if (!c) continue;
        const TypeInfo* info = c->typeInfo_;
        if (!info || info->hasUpdate) updates_.push_back(c);
        if (!info || info->hasLateUpdate) lateUpdates_.push_back(c);
    }
    pending_.clear();
    std::inplace_merge(updates_.begin(), updates_.begin() + static_cast<std::ptrdiff_t>(updatesMid), updates_.end(),
                       ByOrder);
    std::inplace_merge(lateUpdates_.begin(), lateUpdates_.begin() + static_cast<std::ptrdiff_t>(lateMid),
                       lateUpdates_.end(), ByOrder);
}

void Runtime::CompactLists() {
    auto isNull = [](Component* c) { return c == nullptr; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), isNull), updates_.end());
    lateUpdates_.erase(std::remove_if(lateUpdates_.begin(), lateUpdates_.end(), isNull), lateUpdates_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), isNull), pending_.end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), isNull), startQueue_.end());
    needsCompact_ = false;
}

// ---------------------------------------------------------------- scenes

Scene* Runtime::CreateScene(const std::string& name) { return scenes_->CreateScene(name); }
Scene* Runtime::persistentScene() const { return scenes_->persistentScene(); }
Scene* Runtime::activeScene() const { return scenes_->activeScene(); }
void Runtime::SetActiveScene(Scene* scene) { scenes_->SetActiveScene(scene); }
std::vector<Scene*> Runtime::loadedScenes() const { return scenes_->loadedScenes(); }
Scene* Runtime::FindScene(const std::string& name) const { return scenes_->FindScene(name); }
int Runtime::newestSceneHandle() const { return scenes_->newestSceneHandle(); }
void Runtime::UnloadScene(Scene* scene) { scenes_->UnloadScene(scene); }
void Runtime::KeepAcrossLoads(GameObject* object) { scenes_->KeepAcrossLoads(object); }

// ---------------------------------------------------------------- objects

GameObject* Runtime::CreateObject(const std::string& name, Scene* scene) {
    if (!scene) scene = scenes_->activeScene();
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, name, scene));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    scene->roots_.push_back(raw);
    BeginBatch();
    raw->AddComponent<Transform>();
    raw->transform_ = raw->GetComponent<Transform>();
    EndBatch();
    return raw;
}

void Runtime::BeginBatch() { ++batchDepth_; }

void Runtime::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Component*> woke;
    woke.swap(batch_);
    Wake(woke);
}

void Runtime::OnComponentAdded(Component* c, const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Instance().FindByType(type)) {
        c->typeInfo_ = info;
        c->executionOrder_ = info->executionOrder;
    }
    // Transforms have no per-frame work; behaviours join the dispatch lists of the calls they have.
    if (type != typeid(Transform)) pending_.push_back(c);
    batch_.push_back(c);
    if (batchDepth_ == 0) {
        std::vector<Component*> woke;
        woke.swap(batch_);
        Wake(woke);
    }
}

// Awakes (once) and enables the components whose object is active, in execution order.
void Runtime::Wake(std::vector<Component*>& components) {
    components.erase(std::remove(components.begin(), components.end(), nullptr), components.end());
    std::stable_sort(components.begin(), components.end(), ByOrder);
    components.erase(std::unique(components.begin(), components.end()), components.end());
    for (Component* c : components) {
        if (c->dead_ || !c->gameObject_ || !c->gameObject_->activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (c->dead_ || !c->gameObject_->activeInHierarchy_) continue;
            if (c->destroyRequested_ || c->gameObject_->destroyRequested_) continue;
        }
        if (c->enabled_ && !c->live_) {
            c->live_ = true;
            c->OnEnable();
            if (!c->started_ && !c->startQueued_ && !c->dead_) {
                c->startQueued_ = true;
                startQueue_.push_back(c);
            }
        }
    }
}

void Runtime::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (auto* child : object->transform()->children()) CollectSubtree(child->gameObject(), out);
}

void Runtime::RefreshLive(GameObject* object, std::vector<Component*>& woke, std::vector<Component*>& slept) {
    GameObject* parent = object->parentObject();
    bool active = object->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (active != object->activeInHierarchy_) {
        object->activeInHierarchy_ = active;
        for (auto& c : object->components_) (active ? woke : slept).push_back(c.get());
    }
    for (auto* child : object->transform()->children()) RefreshLive(child->gameObject(), woke, slept);
}

void Runtime::OnActiveChanged(GameObject* object) {
    std::vector<Component*> woke, slept;
    RefreshLive(object, woke, slept);
    for (Component* c : slept) {
        if (c->dead_) continue;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        c->StopAllRoutines();  // an inactive object runs no routines
    }
    if (woke.empty()) return;
    if (batchDepth_ > 0)
        batch_.insert(batch_.end(), woke.begin(), woke.end());  // woken when the batch closes
    else
        Wake(woke);
}

void Runtime::OnEnabledChanged(Component* c) {
    if (c->enabled_) {
        if (batchDepth_ > 0) {
            batch_.push_back(c);
            return;
        }
        std::vector<Component*> one{c};
        Wake(one);
    } else if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
}

void Runtime::QueueDestroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object);
}

void Runtime::ProcessDestroyQueue() {
    if (destroyQueue_.empty()) return;
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    DestroyBatch(batch);
}

void Runtime::DestroyNow(Object* object) {
    if (!object) return;
    std::vector<Object*> one{object};
    DestroyBatch(one);
}

void Runtime::DestroyNow(std::vector<Object*> objects) { DestroyBatch(objects); }

void Runtime::DestroyBatch(std::vector<Object*>& objects) {
    // Which game objects go whole, which single components go.
    std::vector<GameObject*> gone;
    std::vector<Component*> singles;
    for (Object* o : objects) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            CollectSubtree(go, gone);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            if (dynamic_cast<Transform*>(c)) {
                Log::Warning("A transform cannot be destroyed on its own; destroy its game object.", c);
                continue;
            }
            singles.push_back(c);
        }
    }
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    std::vector<Component*> dying;
    for (auto* go : gone) {
        if (go->life()->target == nullptr) continue;
        go->destroyRequested_ = true;
        for (auto& c : go->components_) dying.push_back(c.get());
    }
    for (auto* c : singles)
        if (!c->dead_ && std::find(dying.begin(), dying.end(), c) == dying.end()) dying.push_back(c);

    // Disable and destroy notifications, then no more routines.
    for (Component* c : dying) {
        if (c->dead_) continue;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
    }
    for (Component* c : dying) {
        if (c->dead_) continue;
        c->StopAllRoutines();
        if (c->awoken_) c->OnDestroy();
        c->StopAllRoutines();  // in case OnDestroy started one
        c->dead_ = true;
        c->life()->target = nullptr;
    }
    for (auto* go : gone) go->life()->target = nullptr;

    // Drop them from every list before the memory goes.
    auto drop = [](std::vector<Component*>& list) {
        for (auto& c : list)
            if (c && c->dead_) c = nullptr;
    };
    drop(updates_);
    drop(lateUpdates_);
    drop(pending_);
    drop(startQueue_);
    drop(batch_);
    if (!dispatching_) CompactLists(); else needsCompact_ = true;
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](Object* o) { return o->life()->target == nullptr; }),
                        destroyQueue_.end());

    // Single components leave their objects.
    for (Component* c : singles) {
        if (!c->dead_ || !c->gameObject_) continue;
        GameObject* go = c->gameObject_;
        if (std::binary_search(gone.begin(), gone.end(), go)) continue;
        auto& list = go->components_;
        list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }

    // Whole objects leave the hierarchy and the world: each list they leave (a surviving
    // parent's children, a scene's roots) is filtered once, however many leave it.
    std::vector<Transform*> parents;
    std::vector<Scene*> scenes;
    for (auto* go : gone) {
        Transform* t = go->transform_;
        if (t && t->parent_ && !std::binary_search(gone.begin(), gone.end(), t->parent_->gameObject())) {
            parents.push_back(t->parent_);
            t->parent_ = nullptr;
        } else if (t && !t->parent_ && go->scene_)
            scenes.push_back(go->scene_);
    }
    auto isGone = [&gone](GameObject* go) { return std::binary_search(gone.begin(), gone.end(), go); };
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* parent : parents) {
        auto& children = parent->children_;
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [&](Transform* child) { return isGone(child->gameObject()); }),
                       children.end());
    }
    std::sort(scenes.begin(), scenes.end());
    scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
    for (Scene* scene : scenes) {
        auto& roots = scene->roots_;
        roots.erase(std::remove_if(roots.begin(), roots.end(), isGone), roots.end());
    }
    if (!gone.empty()) {
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&gone](auto& p) { return std::binary_search(gone.begin(), gone.end(), p.get()); }),
                       objects_.end());
    }
}

}  // namespace engine
