#include "engine/core/scene/SceneLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/LoadingScreenView.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneSource.h"
#include "engine/core/reflection/TypeBuilder.h"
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

}  // namespace

bool SceneLoader::Load(const SceneLoadRequest& request) {
    SceneLoader* loader = Instance();
    if (loader->loading_) {
        Log::Warning("Scene loader: a load of '" + loader->status_.destination + "' is in progress; the request for '" +
                     request.destination + "' is refused.");
        return false;
    }
    if (request.secureLoad) {
        for (const std::string* name : {&request.destination, &request.loadingScreen}) {
            if (!SceneManager::IsInBuild(*name)) {
                Log::Error("Scene loader: scene '" + *name + "' is not in the build; nothing is loaded.");
                return false;
            }
        }
    }
    loader->loading_ = true;
    loader->status_ = Status{true, request.destination, "starting", 0.0f, 0.0f, 0.0f};
    loader->debug_ = request.debugMode;
    loader->StartRoutine(loader->LoadRoutine(request));
    return true;
}

bool SceneLoader::IsLoading() {
    return HasInstance() && Instance()->loading_;
}

void SceneLoader::EndForSingleLoad(const std::string& replacing) {
    if (!IsLoading()) return;
    SceneLoader* loader = Instance();
    Log::Info("Scene loader: the load of '" + loader->status_.destination + "' ends; '" + replacing +
              "' replaces every scene.");
    loader->StopAllRoutines();  // the load and the fade or delay it waits on
    loader->loading_ = false;
    loader->status_.loading = false;
    loader->status_.step = "ended";
}

const SceneLoader::Status& SceneLoader::status() {
    static const Status kIdle;
    return HasInstance() ? Instance()->status_ : kIdle;
}

void SceneLoader::OnDestroy() { loading_ = false; }

void SceneLoader::Trace(const std::string& step) {
    status_.step = step;
    if (debug_) Log::Info("Scene loader: " + step + " (" + status_.destination + ")");
}

int SceneLoader::BudgetFor(LoadPriority priority) {
    // Objects built per frame: a higher priority gives the load more of each frame.
    switch (priority) {
        case LoadPriority::Low: return 25;
        case LoadPriority::BelowNormal: return 50;
        case LoadPriority::Normal: return 100;
        case LoadPriority::High: return 250;
    }
    return 100;
}

Routine SceneLoader::Delay(float seconds) {
    if (seconds > 0.0f) co_await WaitForSecondsRealtime(seconds);
}

Routine SceneLoader::Fade(Ref<Component> view, float from, float to, float duration,
                          const std::function<float(float)>& curve) {
    auto apply = [&](float t) {
        float k = curve ? curve(t) : t;
        status_.fade = from + (to - from) * k;
        if (auto* v = ViewOf(view)) v->SetFade(status_.fade);
    };
    if (duration <= 0.0f) {
        apply(1.0f);
        co_return;
    }
    double start = Runtime::Current().clock().unscaledTime();
    apply(0.0f);
    for (;;) {
        co_await NextFrame();
        float t = static_cast<float>((Runtime::Current().clock().unscaledTime() - start) / duration);
        apply(Mathf::Clamp01(t));
        if (t >= 1.0f) break;
    }
}

Routine SceneLoader::LoadRoutine(SceneLoadRequest r) {
    auto& rt = Runtime::Current();
    bool inThenOut = r.fadeMode == FadeMode::FadeInThenOut;
    float covered = inThenOut ? 1.0f : 0.0f;
    float clear = inThenOut ? 0.0f : 1.0f;

    Trace("loading screen");
    Scene* screen = SceneManager::LoadAdditiveNow(r.loadingScreen);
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
    Scene* antiSpill = rt.CreateScene(r.antiSpillSceneName.empty() ? "AntiSpill" : r.antiSpillSceneName);
    if (r.unloadMethod == UnloadMethod::AllScenes) {
        for (Scene* s : rt.loadedScenes())
            if (!s->isPersistent() && s != screen && s != antiSpill) rt.UnloadScene(s);
    } else if (r.unloadMethod == UnloadMethod::ActiveScene) {
        Scene* active = rt.activeScene();
        if (active != screen && active != antiSpill) rt.UnloadScene(active);
    }
    rt.SetActiveScene(antiSpill);
    screen = rt.FindScene(r.loadingScreen);  // still loaded; look it up again after the unloads
    view = FindView(screen);

    Trace("loading");
    Scene* dest = nullptr;
    auto job = SceneManager::BeginAdditive(r.destination, &dest);
    bool built = !job;
    float shown = 0.0f;
    for (;;) {
        if (!built) built = job->Step(BudgetFor(r.priority));
        status_.progress = built ? 1.0f : job->progress();
        float dt = rt.clock().unscaledDeltaTime();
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
    if (dest) rt.SetActiveScene(dest);
    rt.UnloadScene(antiSpill);
    co_await Delay(r.delayAfterActivation);

    Trace("exit fade");
    screen = rt.FindScene(r.loadingScreen);
    view = FindView(screen);
    co_await Fade(view, covered, clear, r.exitFadeDuration, r.exitFadeCurve);
    if (screen) rt.UnloadScene(screen);
    Trace("done");
    loading_ = false;
    status_.loading = false;
}

namespace {
const TypeRegistration<SceneLoader> kSceneLoader("SceneLoader", [](auto&) {});
}  // namespace

}  // namespace engine
