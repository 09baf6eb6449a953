#pragma once

#include "engine/core/scene/PersistentSingleton.h"
#include "engine/core/scene/SceneLoadRequest.h"
#include "engine/core/scene/SceneLoadStatus.h"

namespace engine {

// The additive scene loader: shows a loading-screen scene with a fader and a progress bar,
// unloads what the request says, builds the destination over several frames, activates it and
// fades out. One load at a time: a request while one runs is refused with a log line. The load
// itself is its world's SceneSystem's; the loader asks for it and carries its routine.
class SceneLoader : public PersistentSingleton<SceneLoader> {
public:
    // Starts a load; false (after a log line) when refused.
    static bool Load(const SceneLoadRequest& request);
    static bool IsLoading();

    // For the host's progress line.
    using Status = SceneLoadStatus;
    static const Status& status();
};

}  // namespace engine
