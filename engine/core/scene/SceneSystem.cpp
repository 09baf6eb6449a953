/*
 * Owns a world's scenes and carries out the loads that replace them, add to them or go through a
 * loading screen. One persistent scene is made at construction and never unloaded, and there is
 * always an active scene beside it. Single-mode loads are noted by LoadScene and done by Run,
 * while Load starts LoadRoutine on a carrier component and spreads the work over frames. Both
 * build through the jobs of the SceneSource, and a single-mode load ends a running loading-screen
 * load before it replaces the scenes.
 */
#include "engine/core/scene/SceneSystem.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/platform/Log.h"
#include "engine/core/scene/LoadingScreenView.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneSource.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The loading screen's view is held weakly: it reads as none once its scene is gone.
Ref<Component> FindView(Scene* scene) {
    if (!scene) return nullptr;
    for (GameObject* root : scene->rootObjects())
        for (Component* c : root->GetComponentsInChildren<Component>(true))
            if (dynamic_cast<LoadingScreenView*>(c)) return c;
    return nullptr;
}

LoadingScreenView* ViewOf(const Ref<Component>& view) { return dynamic_cast<LoadingScreenView*>(view.get()); }

float SpeedAt(const SceneLoadRequest& r, float shown) {
    float speed = r.progressBarSpeed;
    for (const auto& step : r.speedIntervals)
        if (shown >= step.fromProgress) speed = step.speed;
    return speed;
}

// Objects built per frame: a higher priority gives the load more of each frame.
int BudgetFor(LoadPriority priority) {
    // For 1000 objects, Low needs at least 40 frames and High at least 4.
    switch (priority) {
        case LoadPriority::Low: return 25;
        case LoadPriority::BelowNormal: return 50;
        case LoadPriority::Normal: return 100;
        case LoadPriority::High: return 250;
    }
    return 100;
}

// Blocks until the whole scene is built and awake; the unlimited budget lets a job finish in one
// step, and the loop covers one that does not.
void BuildAll(SceneBuildJob& job) {
    while (!job.Step(std::numeric_limits<int>::max())) {
    }
    job.Activate();
}

}  // namespace

// ---------------------------------------------------------------- the loaded scenes

SceneSystem::SceneSystem(Runtime& world) : world_(world) {
    auto persistent = std::make_unique<Scene>(world_, "persistent", 0);
    persistent->persistent_ = true;
    persistent_ = persistent.get();
    scenes_.push_back(std::move(persistent));
    active_ = CreateScene("Untitled");
}

SceneSystem::~SceneSystem() = default;

Scene* SceneSystem::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(world_, name, nextSceneHandle_++));
    return scenes_.back().get();
}

// Null and the persistent scene are ignored, so active_ always names a scene that can be unloaded.
void SceneSystem::SetActiveScene(Scene* scene) {
    if (scene && !scene->persistent_) active_ = scene;
}

std::vector<Scene*> SceneSystem::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (!s->persistent_) out.push_back(s.get());
    // Stored first but listed last, so callers see the ordinary scenes in creation order before
    // it.
    out.push_back(persistent_);
    return out;
}

// Names need not be unique; the oldest scene with the name is returned.
Scene* SceneSystem::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

void SceneSystem::UnloadScene(Scene* scene) {
    if (!scene || scene->persistent_) return;
    // Destroys from a copy of the root list, so changes to roots_ during destruction cannot
    // disturb the walk.
    world_.DestroyNow(std::vector<Object*>(scene->roots_.begin(), scene->roots_.end()));
    scene->loaded_ = false;
    bool wasActive = active_ == scene;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; }),
                  scenes_.end());
    // There must always be an active scene. The loop has no break, so the newest remaining one is
    // chosen: with A, B and C loaded and C active, unloading C activates B. When none is left, an
    // empty "Untitled" takes over.
    if (wasActive) {
        active_ = nullptr;
        for (auto& s : scenes_)
            if (!s->persistent_) active_ = s.get();
        if (!active_) active_ = CreateScene("Untitled");
    }
}

// Moves the whole hierarchy, not just the object given, because a scene lists only roots. A root
// that is already persistent returns early, which keeps it from being listed twice.
void SceneSystem::KeepAcrossLoads(GameObject* object) {
    if (!object) return;
    GameObject* go = object->transform()->root()->gameObject();
    if (go->scene_ == persistent_) return;
    if (go->scene_) {
        auto& roots = go->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    // The root and everything under it, inactive children too.
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = persistent_;
        for (Transform* child : t->children()) stack.push_back(child);
    }
    persistent_->roots_.push_back(go);
}

// ---------------------------------------------------------------- the build's scenes

bool SceneSystem::IsInBuild(const std::string& name) const { return source_ && source_->Contains(name); }

std::vector<std::string> SceneSystem::sceneNamesInBuild() const {
    return source_ ? source_->sceneNames() : std::vector<std::string>{};
}

void SceneSystem::ReportNotInBuild(const std::string& name) const {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build's scene list.");
}

// ---------------------------------------------------------------- single mode and additive

void SceneSystem::Run(FramePhase) {
    if (!hasPending_) return;
    // Flag and name are taken out before the load, so a LoadScene call made by a waking object is
    // kept for the next run instead of being wiped.
    hasPending_ = false;
    LoadSceneNow(std::exchange(pending_, {}));
}

bool SceneSystem::LoadScene(const std::string& name) {
    if (!IsInBuild(name)) {
        ReportNotInBuild(name);
        return false;
    }
    // A later request replaces an earlier one still waiting; a refused name leaves the earlier one
    // in place.
    pending_ = name;
    hasPending_ = true;
    return true;
}

Scene* SceneSystem::LoadSceneNow(const std::string& name) {
    if (!IsInBuild(name)) {
        ReportNotInBuild(name);
        return nullptr;
    }
    // The running load has to stop first, since it would otherwise resume among scenes that are
    // about to be destroyed.
    EndLoadFor(name);
    // Created before the unloading, so UnloadScene finds it as the next active scene and makes no
    // "Untitled". It is active before the build, so waking objects already see it as such.
    Scene* scene = CreateScene(name);
    UnloadAll(scene);
    SetActiveScene(scene);
    if (auto job = source_->Begin(name, scene)) BuildAll(*job);
    return scene;
}

Scene* SceneSystem::LoadAdditiveNow(const std::string& name) {
    Scene* scene = nullptr;
    if (auto job = BeginAdditive(name, &scene)) BuildAll(*job);
    return scene;
}

// A name outside the build leaves *scene null. If the source cannot begin, the job is null but the
// new, empty scene stays loaded.
std::unique_ptr<SceneBuildJob> SceneSystem::BeginAdditive(const std::string& name, Scene** scene) {
    *scene = nullptr;
    if (!IsInBuild(name)) {
        ReportNotInBuild(name);
        return nullptr;
    }
    *scene = CreateScene(name);
    return source_->Begin(name, *scene);
}

void SceneSystem::UnloadAll(Scene* keep) {
    // loadedScenes returns its own list, so UnloadScene may erase from scenes_ during the loop.
    for (Scene* scene : loadedScenes())
        if (!scene->isPersistent() && scene != keep) UnloadScene(scene);
}

// ---------------------------------------------------------------- the load with a loading screen

bool SceneSystem::Load(const SceneLoadRequest& request, Component& carrier) {
    if (isLoading()) {
        Log::Warning("Scene loader: a load of '" + status_.destination + "' is in progress; the request for '" +
                     request.destination + "' is refused.");
        return false;
    }
    // Both names are checked before any state changes, so a refusal leaves the loaded scenes and
    // the status as they were.
    if (request.secureLoad) {
        for (const std::string* name : {&request.destination, &request.loadingScreen}) {
            if (!IsInBuild(*name)) {
                Log::Error("Scene loader: scene '" + *name + "' is not in the build; nothing is loaded.");
                return false;
            }
        }
    }
    carrier_ = &carrier;
    loading_ = true;
    // Status and debug flag are set before the routine starts, because its Trace calls use them.
    status_ = SceneLoadStatus{true, request.destination, "starting", 0.0f, 0.0f, 0.0f};
    debug_ = request.debugMode;
    carrier.StartRoutine(LoadRoutine(request));
    return true;
}

const SceneLoadStatus& SceneSystem::status() const {
    static const SceneLoadStatus kIdle;
    return carrier_ ? status_ : kIdle;
}

// Stopping the routine means its last lines never run, so the loading flags are cleared here;
// otherwise every later Load would be refused.
void SceneSystem::EndLoadFor(const std::string& replacing) {
    if (!isLoading()) return;
    Log::Info("Scene loader: the load of '" + status_.destination + "' ends; '" + replacing + "' replaces every scene.");
    carrier_->StopAllRoutines();  // the load and the fade or delay it waits on
    loading_ = false;
    status_.loading = false;
    status_.step = "ended";
}

void SceneSystem::Trace(const std::string& step) {
    status_.step = step;
    if (debug_) Log::Info("Scene loader: " + step + " (" + status_.destination + ")");
}

Routine SceneSystem::Delay(float seconds) {
    if (seconds > 0.0f) co_await WaitForSecondsRealtime(seconds);
}

Routine SceneSystem::Fade(Ref<Component> view, float from, float to, float duration,
                          const std::function<float(float)>& curve) {
    // The view is looked up on each call, so a screen that is gone is skipped while status_.fade
    // still advances. Fading 1 to 0 over 0.25 s, 0.1 s in gives t = 0.4 and a linear alpha of 0.6.
    auto apply = [&](float t) {
        float k = curve ? curve(t) : t;
        status_.fade = from + (to - from) * k;
        if (auto* v = ViewOf(view)) v->SetFade(status_.fade);
    };
    // No duration means a jump to the curve's end value, which also avoids dividing by zero.
    if (duration <= 0.0f) {
        apply(1.0f);
        co_return;
    }
    double start = world_.clock().unscaledTime();
    apply(0.0f);
    for (;;) {
        co_await NextFrame();
        float t = static_cast<float>((world_.clock().unscaledTime() - start) / duration);
        apply(Mathf::Clamp01(t));
        // Tested after the clamped value is applied, so the fade ends exactly on t = 1 even when a
        // long frame overshoots.
        if (t >= 1.0f) break;
    }
}

// The request is taken by value because the coroutine outlives the caller's copy; the curves
// passed to Fade by reference live in this frame.
Routine SceneSystem::LoadRoutine(SceneLoadRequest r) {
    bool inThenOut = r.fadeMode == FadeMode::FadeInThenOut;
    // Fader alphas for a hidden and a visible view: FadeInThenOut goes 0, 1, 0 and FadeOutThenIn
    // goes 1, 0, 1.
    float covered = inThenOut ? 1.0f : 0.0f;
    float clear = inThenOut ? 0.0f : 1.0f;

    Trace("loading screen");
    Scene* screen = LoadAdditiveNow(r.loadingScreen);
    Ref<Component> view = FindView(screen);
    if (auto* v = ViewOf(view)) {
        v->SetProgress(0.0f);
        v->SetFade(clear);
    }
    status_.fade = clear;

    co_await Delay(r.delayBeforeEntryFade);
    Trace("entry fade");
    co_await Fade(view, clear, covered, r.entryFadeDuration, r.entryFadeCurve);
    co_await Delay(r.delayAfterEntryFade);

    Trace("unloading");
    // A temporary active scene while the destination builds: objects created in the active scene
    // meanwhile land here and go when it is unloaded.
    Scene* antiSpill = CreateScene(r.antiSpillSceneName.empty() ? "AntiSpill" : r.antiSpillSceneName);
    if (r.unloadMethod == UnloadMethod::AllScenes) {
        for (Scene* s : loadedScenes())
            if (!s->isPersistent() && s != screen && s != antiSpill) UnloadScene(s);
    } else if (r.unloadMethod == UnloadMethod::ActiveScene) {
        Scene* active = activeScene();
        if (active != screen && active != antiSpill) UnloadScene(active);
    }
    SetActiveScene(antiSpill);
    screen = FindScene(r.loadingScreen);  // still loaded; look it up again after the unloads
    view = FindView(screen);

    Trace("loading");
    Scene* dest = nullptr;
    auto job = BeginAdditive(r.destination, &dest);
    // A null job counts as built, so the bar still fills and the exit fade still runs.
    bool built = !job;
    float shown = 0.0f;
    for (;;) {
        if (!built) built = job->Step(BudgetFor(r.priority));
        status_.progress = built ? 1.0f : job->progress();
        float dt = world_.clock().unscaledDeltaTime();
        // The bar trails the real progress, and the loop waits for both. At speed 1 and 0.02 s
        // frames, filling takes about 50 frames even if the build ends in the first.
        shown = r.interpolateProgress ? Mathf::MoveTowards(shown, status_.progress, SpeedAt(r, shown) * dt)
                                      : status_.progress;
        status_.shown = shown;
        if (auto* v = ViewOf(view)) v->SetProgress(shown);
        if (built && shown >= 1.0f) break;
        co_await NextFrame();
    }

    co_await Delay(r.delayBeforeActivation);
    Trace("activating");
    if (job) job->Activate();
    // Activated before antiSpill goes, so that unload need not pick a new active scene; with no
    // destination, UnloadScene's fallback picks one.
    if (dest) SetActiveScene(dest);
    UnloadScene(antiSpill);
    co_await Delay(r.delayAfterActivation);

    Trace("exit fade");
    // Looked up again because scenes may have been unloaded during the activation and the waits.
    screen = FindScene(r.loadingScreen);
    view = FindView(screen);
    co_await Fade(view, covered, clear, r.exitFadeDuration, r.exitFadeCurve);
    if (screen) UnloadScene(screen);
    Trace("done");
    // Cleared only after the loading screen is unloaded, so a new load cannot overlap the exit
    // fade.
    loading_ = false;
    status_.loading = false;
}

}  // namespace engine
