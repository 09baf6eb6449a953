#pragma once

#include <string>

namespace engine {

class PlayableGraphs;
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
    PlayableGraphs* graphs_ = nullptr;
    int index_ = -1;
    unsigned serial_ = 0;
};

}  // namespace engine
