/*
 * Owns the graphs of a runtime and, when run for a frame, advances their clips and writes the
 * sampled values to transforms. AddClip and AddOutput append to a graph, Connect ties an output to
 * a clip and finds the transforms its curves move, and Run then uses those stored targets. Graph
 * slots are reused, with a serial telling the successive graphs in a slot apart. Clips taken from
 * the asset loader are held until DestroyGraph gives them back.
 */
#include "engine/animation/PlayableGraphs.h"

#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/platform/Log.h"

namespace engine {

PlayableGraphs::PlayableGraphs(Runtime& runtime) : runtime_(runtime) {}

PlayableGraphs::~PlayableGraphs() = default;

// The destructor releases nothing, so clips of graphs still alive are given back here.
void PlayableGraphs::OnRuntimeShutdown() {
    for (std::size_t i = 0; i < graphs_.size(); ++i)
        if (graphs_[i].alive) DestroyGraph(static_cast<int>(i), graphs_[i].serial);
}

int PlayableGraphs::CreateGraph(const std::string& name) {
    std::size_t index = 0;
    while (index < graphs_.size() && graphs_[index].alive) ++index;
    if (index == graphs_.size()) graphs_.emplace_back();
    Graph& g = graphs_[index];
    // The serial is saved before the slot is wiped and goes up by one. A handle holding serial 4
    // thus stops matching once the slot is reused with serial 5.
    const unsigned serial = g.serial + 1;
    g = Graph{};
    g.alive = true;
    g.serial = serial;
    g.name = name;
    return static_cast<int>(index);
}

unsigned PlayableGraphs::serialOf(int index) const {
    return index >= 0 && index < static_cast<int>(graphs_.size()) ? graphs_[static_cast<std::size_t>(index)].serial : 0;
}

PlayableGraphs::Graph* PlayableGraphs::graph(int index, unsigned serial) {
    if (index < 0 || index >= static_cast<int>(graphs_.size())) return nullptr;
    Graph& g = graphs_[static_cast<std::size_t>(index)];
    // Checking alive as well matters because a destroyed graph keeps its serial until its slot is
    // reused.
    return g.alive && g.serial == serial ? &g : nullptr;
}

const PlayableGraphs::Graph* PlayableGraphs::graph(int index, unsigned serial) const {
    return const_cast<PlayableGraphs*>(this)->graph(index, serial);
}

void PlayableGraphs::DestroyGraph(int index, unsigned serial) {
    Graph* g = graph(index, serial);
    if (!g) return;
    // The nodes are moved out and the graph marked dead before the first Release, so a handle used
    // during a release already finds no graph.
    std::vector<ClipNode> clips = std::move(g->clips);
    g->alive = false;
    g->playing = false;
    g->outputs.clear();
    g->clips.clear();
    AssetLoader* loader = runtime_.Find<AssetLoader>();
    // Only nodes whose Retain succeeded are released, which keeps the two calls paired; a clip
    // added twice is retained and released separately for each node.
    for (const ClipNode& node : clips)
        if (node.retained && loader) loader->Release(node.clip);
}

int PlayableGraphs::AddClip(Graph& g, const AnimationClip* clip) {
    ClipNode node;
    node.clip = clip;
    if (AssetLoader* loader = runtime_.Find<AssetLoader>()) node.retained = loader->Retain(clip);
    g.clips.push_back(node);
    // Nodes are only appended while the graph lives, so this index stays right until DestroyGraph.
    return static_cast<int>(g.clips.size()) - 1;
}

int PlayableGraphs::AddOutput(Graph& g, const std::string& name, Animator* animator) {
    Output out;
    out.name = name;
    out.animator = animator;
    g.outputs.push_back(std::move(out));
    return static_cast<int>(g.outputs.size()) - 1;
}

void PlayableGraphs::Connect(Graph& g, int output, int clip) {
    if (output < 0 || output >= static_cast<int>(g.outputs.size())) return;
    if (clip < 0 || clip >= static_cast<int>(g.clips.size())) return;
    Output& out = g.outputs[static_cast<std::size_t>(output)];
    // The source is set even if the clip or animator turns out to be null below; targets then stay
    // empty and Pose moves nothing.
    out.source = clip;
    out.targets.clear();
    const AnimationClip* c = g.clips[static_cast<std::size_t>(clip)].clip;
    Animator* animator = out.animator.get();
    if (!c || !animator) return;
    Transform* root = animator->transform();
    for (const AnimationClip::Curve& curve : c->curves) {
        // Paths are resolved once, at connection. A child added later under a missing path is
        // picked up only by connecting again.
        Transform* target = curve.path.empty() ? root : root->Find(curve.path);
        if (!target)
            Log::Warning("Animation: clip '" + c->name() + "' moves '" + curve.path + "', which " +
                             animator->gameObject()->name() + " does not have; that curve plays on nothing.",
                         animator);
        // A missing target is stored as well, because Pose pairs targets[i] with curves[i] and a
        // gap would shift the later curves.
        out.targets.emplace_back(target);
    }
}

int PlayableGraphs::liveCount() const {
    int n = 0;
    for (const Graph& g : graphs_) n += g.alive ? 1 : 0;
    return n;
}

void PlayableGraphs::Pose(Output& output, const ClipNode& node) {
    const AnimationClip* clip = node.clip;
    if (!clip || !output.animator) return;
    float t = static_cast<float>(node.time);
    // At time 5 a clip of length 2 is sampled at 1 when it loops and at 2 when it does not. fmod
    // needs the length to be above zero.
    if (clip->loop) t = std::fmod(t, clip->length);
    else if (t > clip->length) t = clip->length;
    for (std::size_t i = 0; i < clip->curves.size() && i < output.targets.size(); ++i) {
        Transform* target = output.targets[i].get();
        // Empty when the path was not found at connection.
        if (!target) continue;
        const AnimationClip::Curve& curve = clip->curves[i];
        const Vector3 v = AnimationClip::Sample(curve, t);
        switch (curve.property) {
            case AnimationClip::Property::Position: target->SetLocalPosition(v); break;
            case AnimationClip::Property::Rotation: target->SetLocalEulerAngles(v); break;
            case AnimationClip::Property::Scale: target->SetLocalScale(v); break;
        }
    }
}

// Stopped graphs are passed over with their times untouched, so Play goes on from where Stop left
// off.
void PlayableGraphs::Run(FramePhase) {
    const double dt = runtime_.clock().deltaTime();
    for (Graph& g : graphs_) {
        if (!g.alive || !g.playing) continue;
        // Times advance before any output is posed and once per node, so two outputs sharing a
        // node show the same moment. Nodes without an output advance too.
        for (ClipNode& node : g.clips) node.time += dt;
        // Outputs are applied in the order they were added; if two write the same property of one
        // transform, the later one wins.
        for (Output& out : g.outputs)
            if (out.source >= 0) Pose(out, g.clips[static_cast<std::size_t>(out.source)]);
    }
}

}  // namespace engine
