#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

class btCollisionShape;

namespace engine {

class Collider;
class Rigidbody;
class Runtime;
class SpringJoint;
struct BulletWorld;

// The physics world of one runtime, a system the runtime makes when the first collider, rigid
// body or spring joint wakes (or a physics setting is made). Each fixed step (50 Hz):
//   bring Bullet up to date (new, removed or changed components, moved transforms, kinematic
//   targets); spring joints' constraints, pending forces and impulses; one Bullet step (its
//   damping, forces, constraints and contacts); dynamic poses back to the transforms; trigger
//   entries and exits, delivered last.
// In the input phase, before the frame's other work, interpolated bodies are blended between
// their last two steps. Bullet types stay inside engine/physics sources.
class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 40}, {FramePhase::FixedStep, 0}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    // One fixed step (benchmarks call it directly).
    void Step(float dt);
    // Brings Bullet up to date with the components now.
    void Sync();
    // Whether anything a query depends on may have changed since the last Sync: a transform of
    // this world moved, a member came or went, or a collider's setter changed it.
    bool NeedsSync() const;
    // How many times Sync has run (queries skip it while nothing changed).
    std::uint64_t syncCount() const { return syncCount_; }

    // Whether queries that leave it to the world meet triggers (default true).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // Whether a query first brings changes into Bullet (default true).
    bool autoSyncTransforms() const { return autoSync_; }
    void SetAutoSyncTransforms(bool sync) { autoSync_ = sync; }

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 bool hitTriggers, RaycastHit& hit);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask, bool hitTriggers);
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const { return filter_.IsIgnored(a, b); }

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

    // Called by the members as they are enabled, disabled and destroyed.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    void Add(SpringJoint* j);
    void Remove(SpringJoint* j);
    void ForgetCollider(Collider* c);
    // A member changed in a way the next query must see.
    void MarkChanged() { changed_ = true; }

    // For the members' own Bullet work (engine/physics).
    BulletWorld& bullet() { return *bt_; }
    CollisionFilter& filter() { return filter_; }
    // A shape Bullet may still point at until the sync or step ends.
    void Bury(std::unique_ptr<btCollisionShape> shape);

private:
    void RebuildCompound(Rigidbody* b);
    float Alpha() const;

    Runtime* runtime_;
    CollisionFilter filter_;
    std::unique_ptr<BulletWorld> bt_;
    PhysicsQueries queries_;
    TriggerTracker triggers_;
    int busy_ = 0;
    bool queriesHitTriggers_ = true;
    bool autoSync_ = true;

    // What the last Sync saw, so that a query can skip it when nothing changed since.
    bool bodiesChanged_ = true;
    bool changed_ = true;
    std::uint64_t syncedTransformChanges_ = 0;
    std::uint64_t syncCount_ = 0;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<SpringJoint*> joints_;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard_;
};

}  // namespace engine
