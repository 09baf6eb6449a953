#pragma once

#include <memory>
#include <string>

#include "engine/core/scene/PersistentSingleton.h"
#include "engine/core/object/Ref.h"
#include "engine/core/time/Routine.h"
#include "engine/core/scene/SceneLoadRequest.h"

namespace engine {

class LoadingScreenView;
class Scene;

// The additive scene loader: shows a loading-screen scene with a fader and a progress bar,
// unloads what the request says, builds the destination over several frames, activates it and
// fades out. One load at a time: a request while one runs is refused with a log line.
class SceneLoader : public PersistentSingleton<SceneLoader> {
public:
    // Starts a load; false (after a log line) when refused.
    static bool Load(const SceneLoadRequest& request);
    static bool IsLoading();
    // A single-mode load of `replacing` is about to replace every scene: the load in progress
    // (if any) ends here, with its routines, so nothing of it touches the scenes that go.
    static void EndForSingleLoad(const std::string& replacing);

    // For the host's progress line.
    struct Status {
        bool loading = false;
        std::string destination;
        std::string step;
        float progress = 0.0f;   // real progress of the destination's build
        float shown = 0.0f;      // what the bar shows
        float fade = 0.0f;       // the fader's alpha
    };
    static const Status& status();

    void OnDestroy() override;

private:
    Routine LoadRoutine(SceneLoadRequest request);
    Routine Fade(Ref<Component> view, float from, float to, float duration, const std::function<float(float)>& curve);
    Routine Delay(float seconds);
    void Trace(const std::string& step);
    static int BudgetFor(LoadPriority priority);

    bool loading_ = false;
    Status status_;
    bool debug_ = false;
};

}  // namespace engine
