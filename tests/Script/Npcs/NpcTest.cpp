/*
 * Builds a small level with a player and a villager, steps the simulated clock, and checks when
 * the villager's Npc follows, walks, searches and sounds its footsteps. Make() wires the scene; a
 * test then moves the player or alters a component, steps frames, and reads the result from the
 * Npc, the animator and the agent. Following begins beyond the resume radius and ends at a search
 * made within the stop radius, so the distances are chosen around those two marks.
 */
#include "Script/Npcs/Npc.h"

#include <gtest/gtest.h>

#include "Script/Levels/LevelManager.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "tests/engine/navigation/NavScene.h"

namespace {

using engine::Vector3;
using Script::Npcs::Npc;

// A small level: a floor, the player (a plain object) registered with the level manager, and
// a villager with its animator, agent, footsteps and Npc, wired before they wake.
class NpcWorld : public engine::testing::NavScene {
public:
    // By default the player stands 3 m away, between the 2 m stop radius and the 5 m resume
    // radius, so an unchanged setup starts idle. A test that needs following places the player
    // farther than 5 m.
    struct Setup {
        Vector3 player = Vector3(3, 0, 0);
        float stopRadius = 2.0f;
        float resumeRadius = 5.0f;
        bool agent = true;
        bool registerPlayer = true;
    };

    // The level manager has its player before the batch opens, so the player is already registered
    // when the Npc wakes. With agent false the agent pointer stays null, and that null is what the
    // Npc is wired with.
    void Make(const Setup& s) {
        Floor(40.0f);
        player = Object("Player", s.player);
        auto* level = Object("Level", Vector3::zero())->AddComponent<Script::Levels::LevelManager>();
        if (s.registerPlayer) level->SetPlayer(player);
        // Wired before any of them wakes, as a scene's references are.
        runtime.BeginBatch();
        villager = Object("Villager", Vector3::zero());
        animator = villager->AddComponent<engine::Animator>();
        animator->bools = {"IsWalk"};
        if (s.agent) {
            agent = villager->AddComponent<engine::PathfindingAgent>();
            agent->maxSpeed = 3.0f;
        }
        steps = villager->AddComponent<Script::Misc::FootstepBySpeed>();
        npc = villager->AddComponent<Npc>();
        npc->_animator = animator;
        npc->_aiPath = agent;
        npc->_footstepBySpeed = steps;
        npc->stopRadius = s.stopRadius;
        npc->resumeRadius = s.resumeRadius;
        runtime.EndBatch();
    }
    // Steps frames for about `seconds` (1/60 s each) and returns the time stepped.
    double Walk(double seconds) {
        double start = runtime.clock().time();
        runtime.StepSeconds(seconds);
        return runtime.clock().time() - start;
    }
    bool Walking() const { return animator->GetBool(Npc::WalkHash); }
    // State and walk flag are read apart because they can differ: a blocked villager still follows
    // while its walk flag is off.
    bool Following() const { return npc->_state == Npc::State::Follow; }

    engine::CaptureLogSink log;
    engine::GameObject* player = nullptr;
    engine::GameObject* villager = nullptr;
    engine::Animator* animator = nullptr;
    engine::PathfindingAgent* agent = nullptr;
    Script::Misc::FootstepBySpeed* steps = nullptr;
    Npc* npc = nullptr;
};

class NpcTest : public ::testing::Test, protected NpcWorld {};

// The configured resume radius of 3 lies inside the stop radius of 4, so it is raised to 4 + 0.1 =
// 4.1, with squares 16 and 16.81. No frame is stepped, so these values hold as soon as the batch
// ends.
TEST_F(NpcTest, CreatedItTakesItsRadiiAndHoldsTheAgent) {
    Make({.stopRadius = 4.0f, .resumeRadius = 3.0f});
    EXPECT_FLOAT_EQ(npc->resumeRadius, 4.1f);
    EXPECT_FLOAT_EQ(npc->stopRadiusSq, 16.0f);
    EXPECT_FLOAT_EQ(npc->resumeRadiusSq, 4.1f * 4.1f);
    EXPECT_FLOAT_EQ(agent->repathRate, 0.6f);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_FALSE(agent->canMove);
    EXPECT_FALSE(agent->canSearch);
    // Later changes of the radii change nothing.
    npc->stopRadius = 1.0f;
    EXPECT_FLOAT_EQ(npc->stopRadiusSq, 16.0f);
}

// The last two distances lie on either side of the raised 4.1 m. At 4.05 m the player is beyond
// both the configured 3 m and the stop radius, yet the villager stays idle.
TEST(NpcCasesTest, AtStartItFollowsOnlyBeyondTheResumeRadius) {
    struct Case {
        float stop, resume, distance;
        bool follows;
    };
    const Case cases[] = {
        {2.0f, 5.0f, 3.0f, false},
        {2.0f, 5.0f, 6.0f, true},
        {4.0f, 3.0f, 4.05f, false},  // the resume radius became 4.1
        {4.0f, 3.0f, 4.15f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        NpcWorld w;
        w.Make({.player = Vector3(c.distance, 0, 0), .stopRadius = c.stop, .resumeRadius = c.resume});
        w.runtime.Step();
        EXPECT_EQ(w.Following(), c.follows);
        EXPECT_EQ(w.Walking(), c.follows);
        EXPECT_FLOAT_EQ(w.steps->walkSpeed, 3.0f);
        EXPECT_FLOAT_EQ(w.steps->currentSpeed, c.follows ? 3.0f : 0.0f);
        EXPECT_EQ(w.agent->canSearch, c.follows);
        EXPECT_EQ(w.agent->isStopped, !c.follows);
        EXPECT_TRUE(w.steps->isGrounded);
    }
}

TEST_F(NpcTest, IdleItChecksTheDistanceEveryIdleCheckIntervalWithoutSearching) {
    Make({.player = Vector3(3, 0, 0)});
    runtime.Step();
    ASSERT_FALSE(Following());
    EXPECT_FALSE(Walking());
    player->transform()->SetPosition(Vector3(6, 0, 0));
    // The first check falls 0.35 s after the start.
    double elapsed = 1.0 / 60.0;
    // The count starts at one frame because one Step has already run. At 60 frames a second 0.35 s
    // is 21 frames, and the limit of 1 s ends the loop if following does not begin.
    while (!Following() && elapsed < 1.0) {
        runtime.Step();
        elapsed += 1.0 / 60.0;
    }
    EXPECT_NEAR(elapsed, 0.35, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(agent->searchCount(), 1) << "only the set-off's own plan";
    EXPECT_TRUE(Walking());
}

TEST_F(NpcTest, FollowingItReaimsAtEachSearchAndStopsWithinTheStopRadius) {
    Make({.player = Vector3(6, 0, 0)});
    runtime.Step();
    ASSERT_TRUE(Following());
    // At 3 m/s the villager covers about 2.1 m in 0.7 s, which leaves about 3.9 m to the player,
    // still outside the 2 m stop radius.
    Walk(0.7);  // one search: still far, moving, so it keeps walking
    EXPECT_TRUE(Following());
    EXPECT_TRUE(Walking());
    EXPECT_NEAR(agent->destination().x, 6.0f, 1e-5f);
    player->transform()->SetPosition(Vector3(6, 0, 8));
    // The clock goes from about 0.7 s to 1.3 s and so passes the second search, at about 1.2 s,
    // where the new place is picked up.
    Walk(0.6);
    EXPECT_NEAR(agent->destination().z, 8.0f, 1e-5f) << "re-aimed at the player's new place";
    Walk(6.0);
    EXPECT_FALSE(Following());
    EXPECT_FALSE(Walking());
    EXPECT_FLOAT_EQ(steps->currentSpeed, 0.0f);
    EXPECT_TRUE(agent->isStopped);
    // It stopped at a search inside 2 m, at most one repath's walk past the mark.
    const float d = Vector3::Distance(villager->transform()->position(), player->transform()->position());
    EXPECT_LE(d, 2.0f);
    EXPECT_GE(d, 2.0f - 3.0f * 0.6f - 0.3f);
}

// The player hangs 1 m above the villager, so the straight-line distance is 1 while the distance
// along the floor is 0. A stop radius of 2 stops it and one of 0.95 does not; a floor distance
// would stop both.
TEST(NpcCasesTest, APlayerOverheadCountsByStraightLineDistance) {
    struct Case {
        float stop;
        bool stops;
    };
    for (const Case c : {Case{2.0f, true}, Case{0.95f, false}}) {
        SCOPED_TRACE(c.stop);
        NpcWorld w;
        w.Make({.player = Vector3(6, 0, 0), .stopRadius = c.stop});
        w.runtime.Step();
        ASSERT_TRUE(w.Following());
        Vector3 at = w.villager->transform()->position();
        w.player->transform()->SetPosition(at + Vector3(0, 1, 0));
        w.agent->canMove = false;  // it stands right under the player
        w.Walk(0.65);
        EXPECT_EQ(w.Following(), !c.stops);
    }
}

TEST_F(NpcTest, BlockedItKeepsSearchingWithItsFootstepsOnButNotWalking) {
    Pen(Vector3(0, 0, 0), 1.5f);
    Make({.player = Vector3(10, 0, 0)});
    runtime.Step();
    ASSERT_TRUE(Following());
    Walk(3.0);  // walked to the pen's wall and stands there
    ASSERT_TRUE(Following());
    const int searches = agent->searchCount();
    const int played = steps->stepsPlayed();
    // The player is still far outside the stop radius, so being stuck does not end the following.
    // The walk flag goes by the real velocity, while the footsteps keep the speed of 3 they were
    // given.
    Walk(1.2);
    EXPECT_EQ(agent->searchCount() - searches, 2) << "every 0.6 s";
    EXPECT_TRUE(agent->canSearch);
    EXPECT_FALSE(Walking());
    EXPECT_LE(agent->velocity().sqrMagnitude(), 0.01f);
    EXPECT_FLOAT_EQ(steps->currentSpeed, 3.0f);
    EXPECT_GT(steps->stepsPlayed(), played) << "its footsteps go on";
}

TEST_F(NpcTest, DisablingItDetachesTheNotificationAndTheAgentWalksOn) {
    Make({.player = Vector3(8, 0, 0)});
    runtime.Step();
    ASSERT_TRUE(Following());
    EXPECT_EQ(agent->beforeSearchCount(), 1u);
    npc->SetEnabled(false);
    EXPECT_EQ(agent->beforeSearchCount(), 0u);
    player->transform()->SetPosition(Vector3(-8, 0, 0));  // nobody re-aims at it now
    // The agent keeps its last destination, x = 8. Four seconds at 3 m/s allow up to 12 m, enough
    // to arrive there although the player now stands at -8.
    Walk(4.0);
    EXPECT_NEAR(villager->transform()->position().x, 8.0f, 0.25f);
    EXPECT_TRUE(Following());
    npc->SetEnabled(true);
    EXPECT_EQ(agent->beforeSearchCount(), 1u);
}

// At 8 m the player is beyond the resume radius, so the missing agent is what keeps the villager
// idle. walkSpeed stays 2.5 instead of taking the agent's 3.0.
TEST_F(NpcTest, WithoutAnAgentItDoesNothing) {
    Make({.player = Vector3(8, 0, 0), .agent = false});
    Walk(1.0);
    EXPECT_FALSE(Following());
    EXPECT_FALSE(Walking());
    EXPECT_FLOAT_EQ(steps->walkSpeed, 2.5f);
}

TEST_F(NpcTest, WithoutAPlayerItStaysStoppedAndIdleWithItsFootstepsUntouched) {
    Make({.player = Vector3(8, 0, 0), .registerPlayer = false});
    Walk(1.0);
    // One message over a whole second of frames shows that the missing player is not reported
    // again frame after frame.
    EXPECT_EQ(log.Count("Player object is not assigned in LevelManager."), 1);
    EXPECT_FALSE(Following());
    EXPECT_TRUE(agent->isStopped);
    EXPECT_FALSE(agent->canSearch);
    EXPECT_FLOAT_EQ(steps->walkSpeed, 2.5f);
    EXPECT_FLOAT_EQ(steps->currentSpeed, 0.0f);
    EXPECT_EQ(villager->transform()->position().x, 0.0f);
}

}  // namespace
