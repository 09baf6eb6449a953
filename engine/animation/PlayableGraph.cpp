/*
 * Implements the small handle types through which callers build and control a graph. A handle
 * stores numbers, not pointers to graph data, and looks its graph or node up again when used, so a
 * stale one falls through to a default result. An output and a clip node must both exist in the
 * same live graph before SetSourcePlayable can join them.
 */
#include "engine/animation/PlayableGraph.h"

#include "engine/animation/AnimationClipPlayable.h"
#include "engine/animation/AnimationPlayableOutput.h"
#include "engine/animation/PlayableGraphs.h"
#include "engine/core/Runtime.h"

namespace engine {

PlayableGraph PlayableGraph::Create(Runtime& world, const std::string& name) {
    PlayableGraph g;
    g.graphs_ = &world.Get<PlayableGraphs>();
    g.index_ = g.graphs_->CreateGraph(name);
    // Read after CreateGraph, which raises the serial when it takes a slot.
    g.serial_ = g.graphs_->serialOf(g.index_);
    return g;
}

bool PlayableGraph::IsValid() const { return live() != nullptr; }

void PlayableGraph::Play() {
    if (auto* g = live()) g->playing = true;
}

void PlayableGraph::Stop() {
    if (auto* g = live()) g->playing = false;
}

bool PlayableGraph::IsPlaying() const {
    auto* g = live();
    return g && g->playing;
}

void PlayableGraph::Destroy() {
    // Needs no live() test: DestroyGraph compares the serial itself, so a second Destroy, or one
    // through an old copy, does nothing.
    if (graphs_) graphs_->DestroyGraph(index_, serial_);
}

std::string PlayableGraph::GetName() const {
    auto* g = live();
    return g ? g->name : std::string();
}

AnimationPlayableOutput AnimationPlayableOutput::Create(PlayableGraph graph, const std::string& name, Animator* target) {
    AnimationPlayableOutput out;
    out.graph_ = graph;
    // With a dead graph output_ stays -1, and IsOutputValid then reports false.
    if (auto* g = graph.live())
        out.output_ = graph.graphs_->AddOutput(*g, name, target);
    return out;
}

bool AnimationPlayableOutput::IsOutputValid() const { return output_ >= 0 && graph_.IsValid(); }

void AnimationPlayableOutput::SetSourcePlayable(const AnimationClipPlayable& source) {
    auto* g = graph_.live();
    // A node number only has meaning inside its own graph, so index and serial must both match;
    // otherwise the current connection stays as it is.
    if (!g || output_ < 0 || !source.IsValid() || source.graph_.index_ != graph_.index_ ||
        source.graph_.serial_ != graph_.serial_)
        return;
    graph_.graphs_->Connect(*g, output_, source.node_);
}

AnimationClipPlayable AnimationClipPlayable::Create(PlayableGraph graph, const AnimationClip* clip) {
    AnimationClipPlayable p;
    p.graph_ = graph;
    if (auto* g = graph.live())
        p.node_ = graph.graphs_->AddClip(*g, clip);
    return p;
}

// The pointer leads into the graph's clip list, which AddClip can grow, so it is for immediate use
// and not for keeping.
PlayableGraphs::ClipNode* AnimationClipPlayable::Node() const {
    auto* g = graph_.live();
    return g && node_ >= 0 && node_ < static_cast<int>(g->clips.size()) ? &g->clips[static_cast<std::size_t>(node_)]
                                                                        : nullptr;
}

bool AnimationClipPlayable::IsValid() const {
    return Node() != nullptr;
}

const AnimationClip* AnimationClipPlayable::GetAnimationClip() const {
    auto* n = Node();
    return n ? n->clip : nullptr;
}

void AnimationClipPlayable::SetApplyFootIK(bool value) {
    if (auto* n = Node())
        n->applyFootIK = value;
}

bool AnimationClipPlayable::GetApplyFootIK() const {
    auto* n = Node();
    return n && n->applyFootIK;
}

// This is the accumulated playing time, not the position in the clip: a looping clip of 2 seconds
// reads 5 after 5 seconds.
double AnimationClipPlayable::GetTime() const {
    auto* n = Node();
    return n ? n->time : 0.0;
}

}  // namespace engine
