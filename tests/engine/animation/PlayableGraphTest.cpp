/*
 * Plays a clip through a graph onto an Animator's object and its child, and checks the poses as
 * simulated time passes. The fixture makes the objects and Build wires clip, playable and output
 * together, but nothing moves until the test calls Play and steps the world. The second test
 * covers handles: copies refer to one graph, so destroying it through one invalidates the others.
 */
#include "engine/animation/PlayableGraph.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationClipPlayable.h"
#include "engine/animation/AnimationPlayableOutput.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableGraphs.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace engine;

// Over 2 s the root rises from y 0 to 2, one unit a second, and the child grows from scale 1 to 3.
// The "Ekor" curve has no matching object in the fixture, to provoke the warning.
AnimationClip Rise(bool loop) {
    AnimationClip clip;
    clip.length = 2.0f;
    clip.loop = loop;
    clip.curves.push_back({"", AnimationClip::Property::Position, {{0.0f, Vector3(0, 0, 0)}, {2.0f, Vector3(0, 2, 0)}}});
    clip.curves.push_back({"Kepala", AnimationClip::Property::Scale, {{0.0f, Vector3(1, 1, 1)}, {2.0f, Vector3(3, 3, 3)}}});
    clip.curves.push_back({"Ekor", AnimationClip::Property::Position, {{0.0f, Vector3(0, 0, 0)}}});
    return clip;
}

class PlayableGraphTest : public ::testing::Test {
protected:
    // The world member is constructed before this body runs, so the objects have a runtime to live
    // in.
    PlayableGraphTest() {
        body = GameObject::Create("Body");
        head = GameObject::Create("Kepala", body->transform());
        animator = body->AddComponent<Animator>();
    }
    // The graph is given the clip's address, so each test keeps its clip in a local declared
    // before the graph. The graph comes back not yet playing.
    PlayableGraph Build(const AnimationClip& clip) {
        PlayableGraph graph = PlayableGraph::Create(world, "G");
        auto output = AnimationPlayableOutput::Create(graph, "Out", animator);
        auto playable = AnimationClipPlayable::Create(graph, &clip);
        output.SetSourcePlayable(playable);
        return graph;
    }
    CaptureLogSink log;
    testsupport::TestRuntime world;
    GameObject* body = nullptr;
    GameObject* head = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PlayableGraphTest, APlayingGraphPosesTheObjectAndItsChildrenByGameTime) {
    const AnimationClip clip = Rise(false);
    PlayableGraph graph = Build(clip);
    // The missing child is reported while the graph is being built, before Play.
    EXPECT_EQ(log.Count("moves 'Ekor', which Body does not have"), 1);
    world.StepSeconds(0.5);
    EXPECT_EQ(body->transform()->localPosition(), Vector3(0, 0, 0));  // not played yet
    graph.Play();
    world.clock().SetTimeScale(2.0f);
    // Half a second at time scale 2 is 1 s of clip time, the middle of the clip: y is 1 and the
    // child's scale 2.
    world.StepSeconds(0.5);
    EXPECT_NEAR(body->transform()->localPosition().y, 1.0f, 0.05f);
    EXPECT_NEAR(head->transform()->localScale().x, 2.0f, 0.05f);
    world.StepSeconds(2.0);  // past its end, a clip that does not loop holds its last pose
    EXPECT_EQ(body->transform()->localPosition(), Vector3(0, 2, 0));
    graph.Stop();
    body->transform()->SetLocalPosition(Vector3(5, 5, 5));
    world.Step();
    EXPECT_EQ(body->transform()->localPosition(), Vector3(5, 5, 5));  // a stopped graph poses nothing
}

TEST_F(PlayableGraphTest, ALoopWrapsAndDestroyedGraphsReadAsInvalidThroughEveryCopy) {
    const AnimationClip clip = Rise(true);
    PlayableGraph graph = Build(clip);
    PlayableGraph copy = graph;
    graph.Play();
    world.StepSeconds(2.5);
    // 2.5 s in a looping 2 s clip wraps to 0.5 s, so y is 0.5. The tolerance leaves room for time
    // advancing in whole frames.
    EXPECT_NEAR(body->transform()->localPosition().y, 0.5f, 0.05f);
    copy.Destroy();
    EXPECT_FALSE(graph.IsValid());
    EXPECT_FALSE(graph.IsPlaying());
    graph.Play();  // nothing
    graph.Destroy();
    // A new graph in the freed place is not the old one.
    PlayableGraph next = PlayableGraph::Create(world, "H");
    EXPECT_TRUE(next.IsValid());
    EXPECT_FALSE(graph.IsValid());
    // Only the new graph counts; the second Destroy on the old handle must not have lowered the
    // number.
    EXPECT_EQ(world.Get<PlayableGraphs>().liveCount(), 1);
    // A handle that never had a graph can still be asked for its name.
    EXPECT_EQ(PlayableGraph().GetName(), "");
}

}  // namespace
