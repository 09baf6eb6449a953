#include "engine/navigation/PathfindingAgent.h"

#include <gtest/gtest.h>

#include "engine/core/platform/CaptureLogSink.h"
#include "tests/engine/navigation/NavScene.h"

namespace engine::testing {
namespace {

class PathfindingAgentTest : public ::testing::Test, protected NavScene {
protected:
    PathfindingAgent* Agent(const Vector3& at) {
        GameObject* go = Object("Walker", at);
        auto* agent = go->AddComponent<PathfindingAgent>();
        agent->maxSpeed = 2.0f;
        return agent;
    }
    static void Count(void* counter) { ++*static_cast<int*>(counter); }

    CaptureLogSink log;
};

TEST_F(PathfindingAgentTest, WalksAroundAWallAtItsSpeedOnTheMeshFacingItsWay) {
    Floor();
    BoxCollider* wall = Wall("Wall", Vector3(0, 0, 0), 10.0f, 0.4f);
    PathfindingAgent* agent = Agent(Vector3(0, 0, -4));
    agent->SetDestination(Vector3(0, 0, 4));
    runtime.StepFrames(2);
    ASSERT_TRUE(agent->hasPath());
    EXPECT_GE(agent->corners().size(), 3u);
    // Walking: 2 m/s, along the ground, never into the wall, facing where it goes.
    EXPECT_NEAR(agent->velocity().magnitude(), 2.0f, 1e-3f);
    Transform* t = agent->transform();
    for (int frame = 0; frame < 60 * 12 && !agent->reachedEndOfPath(); ++frame) {
        runtime.Step();
        Vector3 p = t->position();
        ASSERT_FALSE(Inside(*wall, p + Vector3(0, 0.5f, 0), 0.2f)) << "frame " << frame << " at " << p.x << " " << p.z;
        ASSERT_NEAR(p.y, 0.0f, 0.05f);
        ASSERT_LE(agent->velocity().magnitude(), 2.0f + 1e-3f);
    }
    EXPECT_TRUE(agent->reachedEndOfPath());
    EXPECT_LE(Vector3::Distance(t->position(), Vector3(0, t->position().y, 4)), agent->endReachedDistance + 1e-3f);
    runtime.Step();
    EXPECT_EQ(agent->velocity().sqrMagnitude(), 0.0f);
    // It came in from the side of a wall end, turned towards the goal.
    EXPECT_GT(Vector3::Dot(t->forward(), (Vector3(0, 0, 4) - Vector3(-5, 0, 0)).normalized()), 0.5f);
}

TEST_F(PathfindingAgentTest, SearchesEveryRepathIntervalTellingItsListenersFirst) {
    Floor();
    PathfindingAgent* agent = Agent(Vector3(0, 0, 0));
    agent->repathRate = 0.5f;
    agent->SetDestination(Vector3(10, 0, 0));
    int notified = 0;
    agent->AddBeforeSearch(&notified, &Count);
    runtime.StepFrames(1);
    // A new destination is planned at once, without a notification.
    EXPECT_EQ(agent->searchCount(), 1);
    EXPECT_EQ(notified, 0);
    runtime.StepSeconds(2.0);
    EXPECT_EQ(agent->searchCount(), 5);
    EXPECT_EQ(notified, 4);
    // Searching off: no searches and no notifications, and it walks the path it has.
    agent->canSearch = false;
    Vector3 before = agent->transform()->position();
    runtime.StepSeconds(1.0);
    EXPECT_EQ(notified, 4);
    EXPECT_EQ(agent->searchCount(), 5);
    EXPECT_GT(agent->transform()->position().x, before.x + 1.5f);
    // Stopped, or unable to move: it stands.
    agent->isStopped = true;
    runtime.StepFrames(2);
    EXPECT_EQ(agent->velocity().sqrMagnitude(), 0.0f);
    agent->isStopped = false;
    agent->canMove = false;
    before = agent->transform()->position();
    runtime.StepFrames(10);
    EXPECT_EQ(agent->transform()->position().x, before.x);
    agent->RemoveBeforeSearch(&notified);
    EXPECT_EQ(agent->beforeSearchCount(), 0u);
}

TEST_F(PathfindingAgentTest, BadDestinationsAndAMissingMeshLeaveItStandingWithOneLineEach) {
    Floor();
    Pen(Vector3(8, 0, 8), 2.0f);
    PathfindingAgent* agent = Agent(Vector3(-5, 0, -5));
    agent->repathRate = 0.2f;
    struct Case {
        const char* name;
        Vector3 destination;
        const char* line;
        bool walks;
    };
    const Case cases[] = {
        {"unreachable", Vector3(8, 0, 8), "cannot be reached; walking to the nearest reachable point", true},
        {"off the mesh", Vector3(0, -40, 0), "is off the navigation mesh; standing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        agent->SetDestination(c.destination);
        runtime.StepFrames(2);
        EXPECT_EQ(agent->velocity().sqrMagnitude() > 0.0f, c.walks);
        runtime.StepSeconds(1.0);  // five more searches of the same: no more lines
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_EQ(log.Count("PathfindingAgent on 'Walker'"), 1);
    }
    // The unreachable walk ended outside the pen.
    agent->SetDestination(Vector3(8, 0, 8));
    runtime.StepSeconds(10.0);
    const Vector3 end = agent->transform()->position();
    EXPECT_GT(std::max(std::abs(end.x - 8.0f), std::abs(end.z - 8.0f)), 2.4f) << end.x << " " << end.z;
    EXPECT_EQ(agent->velocity().sqrMagnitude(), 0.0f);

    // A scene with nothing to stand on: the agent stands, the scene says so once.
    NavScene bare;
    CaptureLogSink bareLog;
    auto* lone = bare.Object("Lone", Vector3::zero())->AddComponent<PathfindingAgent>();
    lone->SetDestination(Vector3(5, 0, 0));
    bare.runtime.StepSeconds(1.0);
    EXPECT_EQ(lone->transform()->position().x, 0.0f);
    EXPECT_EQ(bareLog.Count("has no static colliders"), 1);
}

}  // namespace
}  // namespace engine::testing
