#pragma once

#include <string>

#include "engine/animation/AnimationClipPlayable.h"
#include "engine/animation/PlayableGraph.h"
#include "engine/core/object/Component.h"
#include "engine/core/time/Routine.h"

namespace engine {
class AnimationClip;
}

namespace Script::Misc {

// Plays one animation clip on the object's animator (added when there is none) through a
// one-clip playable graph, with the animator's controller cleared. A clip that does not loop
// stops the graph after its length when `stopWhenDone` holds. The graph goes when the
// component is disabled or destroyed.
class PlayAnimationWithAnimator : public engine::Component {
public:
    std::string clip;  // the animation clip's name (content/animations); empty: none
    bool applyFootIK = true;
    bool stopWhenDone = true;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    const engine::PlayableGraph& graph() const { return _graph; }
    const engine::AnimationClipPlayable& clipPlayable() const { return _clipPlayable; }

private:
    engine::Routine StopAfter(float seconds);

    engine::PlayableGraph _graph;
    engine::AnimationClipPlayable _clipPlayable;
    const engine::AnimationClip* loaded_ = nullptr;
};

}  // namespace Script::Misc
