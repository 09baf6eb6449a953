#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/object/Ref.h"

namespace engine {

class AnimationClip;
class Animator;
class Runtime;
class Transform;

// The world's playable graphs (see PlayableGraph): each frame, after the per-frame calls, every
// playing graph moves its clips on by the frame's game time and poses the objects of its
// outputs' animators. A looping clip wraps; one that does not holds its last pose. A stopped or
// destroyed graph leaves the objects as they were last posed.
//
// There are no skeletons here: a clip moves the animator's object and its named children, and
// the foot inverse-kinematics flag of a clip playable is kept and readable but changes nothing.
class PlayableGraphs : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::PostUpdate, 42}};

    explicit PlayableGraphs(Runtime& runtime);
    ~PlayableGraphs() override;
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;
    void OnRuntimeShutdown() override;

    // Used by the handles.
    struct Output {
        std::string name;
        Ref<Animator> animator;
        int source = -1;                 // clip node
        std::vector<Ref<Transform>> targets;  // per curve of the source's clip; null: not there
    };
    struct ClipNode {
        const AnimationClip* clip = nullptr;
        bool retained = false;
        bool applyFootIK = true;
        double time = 0.0;
    };
    struct Graph {
        bool alive = false;
        unsigned serial = 0;
        std::string name;
        bool playing = false;
        std::vector<Output> outputs;
        std::vector<ClipNode> clips;
    };

    // Index of a new graph; its serial is graph(index)->serial.
    int CreateGraph(const std::string& name);
    unsigned serialOf(int index) const;
    Graph* graph(int index, unsigned serial);
    const Graph* graph(int index, unsigned serial) const;
    void DestroyGraph(int index, unsigned serial);
    int AddClip(Graph& g, const AnimationClip* clip);
    int AddOutput(Graph& g, const std::string& name, Animator* animator);
    void Connect(Graph& g, int output, int clip);
    int liveCount() const;

private:
    void Pose(Output& output, const ClipNode& node);

    Runtime& runtime_;
    std::vector<Graph> graphs_;
};

}  // namespace engine
