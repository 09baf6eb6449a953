#pragma once

#include <string>

#include "engine/animation/PlayableGraph.h"

namespace engine {

class AnimationClipPlayable;
class Animator;

// A graph's named output bound to an animator: the playable connected as its source poses the
// animator's object.
class AnimationPlayableOutput {
public:
    AnimationPlayableOutput() = default;
    static AnimationPlayableOutput Create(PlayableGraph graph, const std::string& name, Animator* target);

    bool IsOutputValid() const;
    void SetSourcePlayable(const AnimationClipPlayable& source);

private:
    PlayableGraph graph_;
    int output_ = -1;
};

}  // namespace engine
