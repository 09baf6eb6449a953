/*
 * Fills one fixed load request, in which only the destination varies, and passes it to the
 * engine's scene loader.
 */
#include "Script/Game/StandardLoad.h"

#include "engine/core/scene/SceneLoader.h"

namespace Script::Game {

bool StandardLoad::LoadScene(const std::string& sceneName) {
    engine::SceneLoadRequest r;
    r.destination = sceneName;
    r.loadingScreen = kLoadingScreen;
    r.priority = engine::LoadPriority::High;
    r.secureLoad = true;
    r.interpolateProgress = true;
    // The fades and delays add up to 0.8 s: 0.25 entry fade, 0.1 after it, 0.25 before activation
    // and 0.2 exit fade.
    r.delayBeforeEntryFade = 0.0f;
    r.entryFadeDuration = 0.25f;
    r.delayAfterEntryFade = 0.1f;
    r.delayBeforeActivation = 0.25f;
    r.delayAfterActivation = 0.0f;
    r.exitFadeDuration = 0.2f;
    r.entryFadeCurve = nullptr;
    r.exitFadeCurve = nullptr;
    r.progressBarSpeed = 5.0f;
    r.fadeMode = engine::FadeMode::FadeInThenOut;
    r.unloadMethod = engine::UnloadMethod::AllScenes;
    r.antiSpillSceneName = "";
    r.speedIntervals = {};
    r.debugMode = false;
    // GameAds relies on this result to decide whether a load of its own is under way.
    return engine::SceneLoader::Load(r);
}

}  // namespace Script::Game
