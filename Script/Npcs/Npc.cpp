/*
 * Makes a character follow the player, stopping within stopRadius and setting off again only
 * beyond resumeRadius. While it follows, the path agent calls UpdateMovement before a search;
 * while it is idle the agent does not search, so Update checks the distance on a timer instead.
 * Both paths change state through SwitchToFollow and SwitchToIdle, which keep _state, agent,
 * animation and footsteps in step.
 */
#include "Script/Npcs/Npc.h"

#include <algorithm>

#include "Script/Levels/LevelManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/time/Time.h"

namespace Script::Npcs {

namespace {
// The agent hands back an untyped pointer; the cast is valid because OnEnable registers this
// callback with an Npc as self.
void BeforeSearch(void* self) { static_cast<Npc*>(self)->UpdateMovement(); }

// Lets the agent search and walk, or holds it where it stands.
void SetMoving(engine::PathfindingAgent& agent, bool moving) {
    agent.isStopped = !moving;
    agent.canMove = moving;
    agent.canSearch = moving;
}
}  // namespace

void Npc::Awake() {
    // Keeps the radii at least 0.1 apart, so an NPC at the border does not flip between states:
    // stopRadius 2 with resumeRadius 1.5 gives 2.1. The squares must be taken after this.
    resumeRadius = std::max(resumeRadius, stopRadius + 0.1f);
    stopRadiusSq = stopRadius * stopRadius;
    resumeRadiusSq = resumeRadius * resumeRadius;
    if (engine::PathfindingAgent* agent = _aiPath.get()) {
        agent->repathRate = repathRate;
        SetMoving(*agent, false);
    }
}

void Npc::OnEnable() {
    if (engine::PathfindingAgent* agent = _aiPath.get()) agent->AddBeforeSearch(this, &BeforeSearch);
}

void Npc::OnDisable() {
    if (engine::PathfindingAgent* agent = _aiPath.get()) agent->RemoveBeforeSearch(this);
}

void Npc::Start() {
    engine::GameObject* player = Levels::LevelManager::Instance()->Player();
    // Without a player _playerTransform stays unset, and the guards in the other methods leave the
    // NPC held.
    if (!player) return;
    _playerTransform = player->transform();
    // The agent's top speed becomes the walking speed, so a following NPC steps at walkInterval.
    if (engine::PathfindingAgent* agent = _aiPath.get())
        if (Misc::FootstepBySpeed* steps = _footstepBySpeed.get()) steps->walkSpeed = agent->maxSpeed;
    ForceEvaluateState();
}

void Npc::Update() {
    if (_state != State::Idle || !_playerTransform || !_aiPath) return;
    _idleCheckTimer -= engine::Time::deltaTime();
    if (_idleCheckTimer > 0.0f) return;
    // Any overshoot is dropped.
    _idleCheckTimer = idleCheckInterval;
    if (DistanceSqToPlayer() > resumeRadiusSq) SwitchToFollow();
}

void Npc::UpdateMovement() {
    if (!_aiPath || !_playerTransform) return;
    if (_state != State::Follow)
        StayIdle();
    else if (DistanceSqToPlayer() <= stopRadiusSq)
        SwitchToIdle();
    else
        KeepFollowing();
}

void Npc::ForceEvaluateState() {
    if (!_aiPath || !_playerTransform) return;
    // Between the two radii this picks idle, whereas UpdateMovement keeps a following NPC going
    // there.
    if (DistanceSqToPlayer() > resumeRadiusSq)
        SwitchToFollow();
    else
        SwitchToIdle();
}

float Npc::DistanceSqToPlayer() const {
    // Squared, to spare the square root; compare it only with the squared radii.
    return (transform()->position() - _playerTransform->position()).sqrMagnitude();
}

void Npc::SwitchToFollow() {
    engine::PathfindingAgent& agent = *_aiPath;
    _state = State::Follow;
    SetMoving(agent, true);
    agent.SetDestination(_playerTransform->position());
    SetWalk(true);
    if (Misc::FootstepBySpeed* steps = _footstepBySpeed.get()) steps->currentSpeed = agent.maxSpeed;
}

void Npc::KeepFollowing() {
    engine::PathfindingAgent& agent = *_aiPath;
    SetMoving(agent, true);
    agent.SetDestination(_playerTransform->position());
    // The limit is a squared speed, so the walk animation needs more than 0.1 units per second and
    // a blocked NPC does not walk on the spot.
    SetWalk(agent.velocity().sqrMagnitude() > 0.01f);
}

void Npc::SwitchToIdle() {
    engine::PathfindingAgent& agent = *_aiPath;
    _state = State::Idle;
    SetMoving(agent, false);
    // Aiming at its own position drops the old target.
    agent.SetDestination(transform()->position());
    SetWalk(false);
    if (Misc::FootstepBySpeed* steps = _footstepBySpeed.get()) steps->currentSpeed = 0.0f;
    _idleCheckTimer = idleCheckInterval;
}

void Npc::StayIdle() {
    SetMoving(*_aiPath, false);
    SetWalk(false);
}

void Npc::SetWalk(bool walking) {
    if (engine::Animator* animator = _animator.get()) animator->SetBool(WalkHash, walking);
}

namespace {
const engine::TypeRegistration<Npc> kNpc("Npc", [](auto& t) {
    t.Field("_animator", &Npc::_animator).Header("References");
    t.Field("_aiPath", &Npc::_aiPath);
    t.Field("_footstepBySpeed", &Npc::_footstepBySpeed);
    t.Field("stopRadius", &Npc::stopRadius)
        .Header("Follow Distances (meters)")
        .Tooltip("Di bawah ini: NPC diam");
    t.Field("resumeRadius", &Npc::resumeRadius).Tooltip("Di atas ini: NPC mulai mengikuti lagi");
    t.Field("repathRate", &Npc::repathRate)
        .Header("Performance")
        .Tooltip("How often the agent recomputes its path, in seconds; raise it to save processor time.");
    t.Field("idleCheckInterval", &Npc::idleCheckInterval)
        .Tooltip("Saat Idle, cek jarak tiap berapa detik (tanpa pathfinding).");
    // The setter refuses each write, so _state can be read from outside but not set through this
    // property.
    t.Property("_state", [](const Npc& n) { return n._state; }, [](Npc&, Npc::State) { return false; })
        .EnumNames({"Idle", "Follow"});
});
}  // namespace

}  // namespace Script::Npcs
