/*
 * Runs a pending single-mode load, clearing the request first so one made meanwhile waits for the
 * next run.
 */
#include "engine/core/scene/SceneManagerState.h"

#include <utility>

#include "engine/core/scene/SceneManager.h"

namespace engine {

void SceneManagerState::Run(FramePhase) {
    if (!hasPending) return;
    hasPending = false;
    std::string name = std::move(pending);
    SceneManager::LoadSceneNow(name);
}

}  // namespace engine
