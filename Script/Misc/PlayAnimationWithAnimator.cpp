/*
 * Builds a small playable graph in Start that feeds one acquired clip to the animator, and
 * schedules a stop for a clip that ends. The graph and the clip have different lifetimes:
 * OnDisable destroys the graph, while the clip is held until OnDestroy. Nothing here rebuilds the
 * graph when the component is enabled again.
 */
#include "Script/Misc/PlayAnimationWithAnimator.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayableOutput.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Misc {

void PlayAnimationWithAnimator::Start() {
    if (clip.empty()) {
        engine::Log::Warning(std::string(engine::AnimationClip::kAssetType.name) + " belum di-assign.",
                             this);
        return;
    }
    // A name the content does not hold counts as no clip; the loader said which.
    loaded_ = static_cast<const engine::AnimationClip*>(
        world().Get<engine::AssetLoader>().Acquire(clip, engine::AnimationClip::kAssetType));
    if (!loaded_) return;
    auto* animator = GetComponent<engine::Animator>();
    // An animator added here stays on the object; nothing in this class removes it.
    if (!animator) animator = gameObject()->AddComponent<engine::Animator>();
    animator->controller.clear();
    _graph = engine::PlayableGraph::Create(world(), "OneShotClipGraph");
    auto output = engine::AnimationPlayableOutput::Create(_graph, "AnimationOutput", animator);
    _clipPlayable = engine::AnimationClipPlayable::Create(_graph, loaded_);
    _clipPlayable.SetApplyFootIK(applyFootIK);
    output.SetSourcePlayable(_clipPlayable);
    _graph.Play();
    // A looping clip has no end to wait for, so it plays on even with stopWhenDone set.
    if (stopWhenDone && !loaded_->loop) StartRoutine(StopAfter(loaded_->length));
}

engine::Routine PlayAnimationWithAnimator::StopAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // OnDisable may have destroyed the graph during the wait, so it is tested again.
    if (_graph.IsValid()) _graph.Stop();
}

void PlayAnimationWithAnimator::OnDisable() {
    if (_graph.IsValid()) _graph.Destroy();
}

void PlayAnimationWithAnimator::OnDestroy() {
    // The check skips a graph that OnDisable already destroyed. The graph goes before the clip is
    // released, because its playable was created from that clip.
    if (_graph.IsValid()) _graph.Destroy();
    if (loaded_) world().Get<engine::AssetLoader>().Release(loaded_);
    loaded_ = nullptr;
}

namespace {
const engine::TypeRegistration<PlayAnimationWithAnimator> kPlayAnimationWithAnimator(
    "PlayAnimationWithAnimator", [](auto& t) {
        t.Field("clip", &PlayAnimationWithAnimator::clip);
        t.Field("applyFootIK", &PlayAnimationWithAnimator::applyFootIK);
        t.Field("stopWhenDone", &PlayAnimationWithAnimator::stopWhenDone);
    });
}  // namespace

}  // namespace Script::Misc
