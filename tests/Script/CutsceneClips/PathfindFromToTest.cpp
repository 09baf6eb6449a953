/*
 * Drives a PathfindFromTo clip over a small navigation scene and checks where the walker stands,
 * how it faces and how long the clip lasts. Most tests call OnEnter, OnUpdate and OnReverse on the
 * clip directly, so each time is one the test picks; the last lets the cutscene play it. The clip,
 * its two end objects and the walker are shared through the fixture, and a test moves the ends to
 * make the clip plan again.
 */
#include "Script/CutsceneClips/PathfindFromTo.h"

#include <gtest/gtest.h>

#include "engine/core/platform/CaptureLogSink.h"
#include "engine/cutscene/ClipFunctions.h"
#include "engine/cutscene/Cutscene.h"
#include "tests/engine/navigation/NavScene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Script::CutsceneClips::PathfindFromTo;

// Compares without tolerance: a restored pose must have the very same components, and q and -q
// count as different though they turn alike.
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// A 12 m walk from z = -6 to z = 6 over a floor with a 0.2 m platform in the middle; the
// walker starts off the path, turned to the side.
class PathfindFromToTest : public ::testing::Test, protected engine::testing::NavScene {
protected:
    void SetUp() override {
        Floor();
        // The box is 0.2 high around y = 0.1, so its top is at 0.2; it spans z = -1 to 1, around
        // the middle of the walk.
        Box("Platform", Vector3(0, 0.1f, 0), Vector3(6, 0.2f, 2));
        source = Object("From", Vector3(0, 0, -6));
        target = Object("To", Vector3(0, 0, 6));
        walker = Object("Walker", Vector3(3, 0, -8));
        walker->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        cutscene = Object("Cutscene", Vector3::zero())->AddComponent<engine::Cutscene>();
        auto owned = std::make_unique<PathfindFromTo>();
        // The raw pointer is taken before the move below, after which the track owns the clip and
        // `owned` is empty.
        clip = owned.get();
        clip->sourcePosition.object = source;
        clip->targetPosition.object = target;
        cutscene->AddTrack("Walker", walker).Add(std::move(owned));
    }
    Vector3 At() const { return walker->transform()->position(); }

    engine::CaptureLogSink log;
    engine::GameObject* source = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* walker = nullptr;
    engine::Cutscene* cutscene = nullptr;
    PathfindFromTo* clip = nullptr;
};

TEST_F(PathfindFromToTest, A12MetrePathAtSpeed3LastsFourSecondsAndIsHalfWayAtTwoOnTheMeshsHeight) {
    clip->OnEnter();
    ASSERT_GE(clip->pathPoints.size(), 2u);
    EXPECT_NEAR(clip->length(), 4.0f, 1e-3f);
    clip->OnUpdate(2.0f);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);
    EXPECT_NEAR(At().z, 0.0f, 1e-3f);
    // The corners lie on the floor; halfway the walker stands on the platform, as the mesh does.
    EXPECT_LT(clip->pathPoints.front().y, 0.05f);
    Vector3 ground;
    // The expected height is asked of the mesh, which need not lie exactly on the platform's top;
    // hence the looser 0.05 check that follows.
    ASSERT_TRUE(Mesh()->SamplePosition(Vector3(0, 0.1f, 0), 1.0f, ground));
    EXPECT_FLOAT_EQ(At().y, ground.y);
    EXPECT_NEAR(At().y, 0.2f, 0.05f);
    // Facing along the path, and down towards its look-ahead point, which keeps the path's own
    // height (the corners' on the floor) while the walker stands on the platform.
    const Vector3 forward = walker->transform()->forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_GT(forward.z, 0.0f);
    // Slope as rise over run: from about 0.2 down to the corners' height near 0 over 0.12 m ahead
    // gives roughly -1.67.
    EXPECT_NEAR(forward.y / forward.z, (clip->pathPoints.front().y - At().y) / 0.12f, 0.05f);
    EXPECT_EQ(clip->info(), "Pathfind To\nTo");
}

TEST_F(PathfindFromToTest, TheBlendInStartsFromTheRememberedPoseAndNoBlendInStartsOnThePath) {
    const Vector3 start = At();
    const Quaternion turned = walker->transform()->rotation();
    clip->OnEnter();
    clip->OnUpdate(0.0f);
    EXPECT_EQ(At(), start);
    EXPECT_TRUE(Same(walker->transform()->rotation(), turned));
    clip->OnUpdate(0.25f);  // halfway through the blend, eased: half way between the two
    // The path is addressed by fraction: 0.25 s of 4 s is 0.0625, or 0.75 m along. There x is 0,
    // so halfway from the start's x = 3 the walker is expected at 1.5.
    const Vector3 onPath = engine::ClipFunctions::GetPointAlongPath(clip->pathPoints, 0.25f / clip->length());
    EXPECT_NEAR(At().x, (start.x + onPath.x) / 2, 1e-3f);

    clip->OnReverse();
    clip->SetBlendIn(0.0f);
    clip->OnEnter();
    clip->OnUpdate(0.0f);
    EXPECT_NEAR(Vector3::Distance(At(), clip->pathPoints.front()), 0.0f, 1e-4f);
}

TEST_F(PathfindFromToTest, ReversingPastTheStartRestoresTheExactPose) {
    walker->transform()->SetPositionAndRotation(Vector3(1.2345678f, 0.1f, -7.654321f), Quaternion::Euler(3, 77.7f, 1));
    const Vector3 p = At();
    const Quaternion q = walker->transform()->rotation();
    clip->OnEnter();
    // Runs well past the blend-in, so the pose has been overwritten many times before it is
    // restored.
    for (float t = 0.0f; t < 3.0f; t += 0.1f) clip->OnUpdate(t);
    ASSERT_NE(At(), p);
    clip->OnReverse();
    EXPECT_EQ(At(), p);
    EXPECT_TRUE(Same(walker->transform()->rotation(), q));
}

TEST_F(PathfindFromToTest, AMovingTargetReplansAndLengthensTheClip) {
    clip->OnEnter();
    EXPECT_NEAR(clip->length(), 4.0f, 1e-3f);
    target->transform()->SetPosition(Vector3(0, 0, 9));
    // Asking for the length is enough to plan again: 15 m at speed 3 is 5 s. Half of that is 7.5 m
    // from z = -6, hence 1.5 below.
    EXPECT_NEAR(clip->length(), 5.0f, 1e-3f);
    clip->OnUpdate(2.5f);
    EXPECT_NEAR(At().z, 1.5f, 1e-3f);
    target->transform()->SetPosition(Vector3(6, 0, 6));  // off to the side: bent towards it
    // No length() call comes between the move and this update, so OnUpdate itself has to notice
    // the moved target.
    clip->OnUpdate(1.0f);
    EXPECT_NEAR(clip->pathPoints.back().x, 6.0f, 0.05f);
}

TEST_F(PathfindFromToTest, EndsCloserThanATenThousandthReuseTheCachedPath) {
    clip->OnEnter();
    const int queries = clip->pathQueries();
    // About 0.000002 from the old end, yet still a different float, so only the tolerance keeps
    // the cached path in use.
    target->transform()->SetPosition(Vector3(0, 0, 6.000002f));
    clip->length();
    clip->OnUpdate(1.0f);
    EXPECT_EQ(clip->pathQueries(), queries);
    target->transform()->SetPosition(Vector3(0, 0, 6.001f));
    clip->length();
    EXPECT_EQ(clip->pathQueries(), queries + 1);
    // Entering always plans afresh.
    clip->OnEnter();
    EXPECT_EQ(clip->pathQueries(), queries + 2);
}

TEST_F(PathfindFromToTest, NearTheEndItLooksAtTheLastCornerAndThenStopsTurning) {
    clip->OnEnter();
    const float end = clip->length();
    clip->OnUpdate(end - 0.5f);
    EXPECT_GT(walker->transform()->forward().z, 0.99f);
    // Turned away by hand; a walker still facing along z would not show whether the last update
    // turned it.
    walker->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    clip->OnUpdate(end);  // on the last corner: nothing left to face
    EXPECT_TRUE(Same(walker->transform()->rotation(), Quaternion::Euler(0, 45, 0)));
}

TEST_F(PathfindFromToTest, WithoutAPathItWarnsAndLeavesTheActorWhereItIs) {
    Pen(Vector3(10, 0, 10), 1.5f);
    target->transform()->SetPosition(Vector3(10, 0, 10));
    // The warning prints this vector, while the target object stands at (10, 0, 10).
    clip->targetPosition.vector = Vector3(1, 2, 3);
    const Vector3 start = At();
    clip->OnEnter();
    EXPECT_EQ(log.Count("Actor 'Walker' can't pathfind to '(1, 2, 3)'"), 1);
    EXPECT_EQ(clip->length(), 0.0f);
    clip->OnUpdate(0.5f);
    EXPECT_EQ(At(), start);
    // Without an actor the clip is empty.
    engine::Object::Destroy(walker);
    runtime.Step();
    EXPECT_EQ(clip->length(), 0.0f);
}

TEST_F(PathfindFromToTest, PlayedByItsCutsceneTheWalkerEndsAtTheTarget) {
    // The length is read before anything has entered the clip, so length() must plan the path by
    // itself.
    cutscene->SetLength(clip->length());
    cutscene->Play();
    // The 4 s of the walk and a little more, so the clip reaches its end.
    runtime.StepSeconds(4.2);
    EXPECT_NEAR(At().x, 0.0f, 0.01f);
    EXPECT_NEAR(At().z, 6.0f, 0.01f);
}

}  // namespace
