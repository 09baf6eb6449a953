#pragma once

#include <string>

#include "engine/animation/PlayableGraphs.h"

namespace engine {

class Runtime;

// A handle on one playable graph of a world (PlayableGraphs). Copies name the same graph; once
// the graph is destroyed every copy reads as not valid and its calls do nothing.
class PlayableGraph {
public:
    PlayableGraph() = default;
    static PlayableGraph Create(Runtime& world, const std::string& name);

    bool IsValid() const;
    void Play();
    void Stop();
    bool IsPlaying() const;
    void Destroy();
    std::string GetName() const;

private:
    friend class AnimationPlayableOutput;
    friend class AnimationClipPlayable;
    // The graph this handle names; null once it is destroyed (or for a default handle).
    PlayableGraphs::Graph* live() const { return graphs_ ? graphs_->graph(index_, serial_) : nullptr; }
    PlayableGraphs* graphs_ = nullptr;
    int index_ = -1;
    unsigned serial_ = 0;
};

}  // namespace engine
