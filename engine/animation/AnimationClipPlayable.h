#pragma once

#include "engine/animation/PlayableGraph.h"
#include "engine/animation/PlayableGraphs.h"

namespace engine {

class AnimationClip;

// A node of a graph that plays one animation clip. The clip is held while the node's graph lives.
class AnimationClipPlayable {
public:
    AnimationClipPlayable() = default;
    static AnimationClipPlayable Create(PlayableGraph graph, const AnimationClip* clip);

    bool IsValid() const;
    const AnimationClip* GetAnimationClip() const;
    // Kept and readable; without skeletons it changes nothing.
    void SetApplyFootIK(bool value);
    bool GetApplyFootIK() const;
    double GetTime() const;

private:
    friend class AnimationPlayableOutput;
    PlayableGraphs::ClipNode* Node() const;
    PlayableGraph graph_;
    int node_ = -1;
};

}  // namespace engine
