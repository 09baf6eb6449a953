#pragma once

#include <cstdint>

#include "Script/Misc/FootstepBySpeed.h"
#include "engine/animation/Animator.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/navigation/PathfindingAgent.h"

namespace Script::Npcs {

// A villager that follows the player on foot: it stands while the player is near, sets off once
// the player is more than `resumeRadius` away (checked every `idleCheckInterval` while idle, no
// pathfinding), walks after the player with its pathfinding agent, re-aiming at each of the
// agent's searches, and stops at a search that finds the player within `stopRadius`.
class Npc : public engine::Component {
public:
    enum class State : std::int32_t { Idle = 0, Follow = 1 };

    static constexpr int WalkHash = engine::Animator::StringToHash("IsWalk");

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::PathfindingAgent> _aiPath;
    engine::Ref<Misc::FootstepBySpeed> _footstepBySpeed;
    float stopRadius = 2.0f;
    float resumeRadius = 5.0f;
    float repathRate = 0.6f;
    float idleCheckInterval = 0.35f;

    engine::Ref<engine::Transform> _playerTransform;
    float _idleCheckTimer = 0.0f;
    State _state = State::Idle;
    float stopRadiusSq = 0.0f;
    float resumeRadiusSq = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // The agent's before-search notification.
    void UpdateMovement();

private:
    void ForceEvaluateState();
    float DistanceSqToPlayer() const;
    void SwitchToFollow();
    void KeepFollowing();
    void SwitchToIdle();
    void StayIdle();
    void SetWalk(bool walking);
};

}  // namespace Script::Npcs
