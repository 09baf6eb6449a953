#pragma once

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/object/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class Component;
class Rigidbody;
class Runtime;
class SpringJoint;

// The Bullet world of one runtime. It comes into being with the runtime's first collider, rigid
// body or spring joint and goes away with the last one (so also when the runtime goes, since the
// runtime destroys every object first). It lives in a table keyed by the runtime and steps in
// the runtime's FixedStep phase (50 Hz):
//   bring Bullet up to date (new, removed or changed components, moved transforms, kinematic
//   targets); spring joints, forces and damping; one Bullet step; dynamic poses back to the
//   transforms; trigger entries and exits, delivered last.
// Bullet types stay inside PhysicsWorld.cpp.
class PhysicsWorld {
public:
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of `runtime`, created when there is none yet.
    static PhysicsWorld& Of(Runtime& runtime);
    // The world of `runtime` when it has one.
    static PhysicsWorld* Find(const Runtime* runtime);

    // One fixed step, as the FixedStep hook runs it (benchmarks call it directly).
    void Step(float dt);
    // Brings Bullet up to date with the components now.
    void Sync();
    // Whether anything a query depends on may have changed since the last Sync: a transform
    // moved, a component came or went, or a field was written through the registry. Fields
    // assigned directly in code reach queries with the next Sync (the next physics step,
    // Physics::SyncTransforms, or a query after anything moved).
    bool NeedsSync() const;

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 bool hitTriggers, RaycastHit& hit);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask, bool hitTriggers);
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const;

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

    // Called by the components.
    void Register();
    void Unregister();
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    void Add(SpringJoint* j);
    void Remove(SpringJoint* j);
    void ForgetCollider(Collider* c);
    // Makes sure the body's Bullet object exists (it does from Awake on).
    void Prepare(Rigidbody* b);

private:
    struct Bullet;
    struct TriggerPair {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    using IdPair = std::pair<std::uint64_t, std::uint64_t>;

    explicit PhysicsWorld(Runtime& runtime);
    static void Destroy(const Runtime* runtime);

    void SyncCollider(Collider* c, bool forceAssociation);
    void SyncStandalone(Collider* c);
    void RemoveStandalone(Collider* c);
    void RebuildCompound(Rigidbody* b);
    void ApplySettings(Rigidbody* b);
    void AddBodyToBullet(Rigidbody* b);
    void RemoveBodyFromBullet(Rigidbody* b);
    void PlaceBody(Rigidbody* b);
    void ApplyJoints(float dt);
    void ApplyForcesAndDamping(float dt);
    void WriteBack(float alpha);
    void WriteInterpolated(float alpha);
    void DetectTriggers(std::vector<std::pair<TriggerPair, bool>>& events);
    void Deliver(std::vector<std::pair<TriggerPair, bool>>& events);
    void CleanPairs(const btCollisionObject* object);
    const btCollisionObject* ObjectOf(const Collider* c) const;
    bool ColliderMatches(const Collider* c, int layerMask, bool hitTriggers) const;
    void SetJointIgnore(SpringJoint* j, const btCollisionObject* a, const btCollisionObject* b);
    float Alpha() const;
    bool BodiesIgnored(const btCollisionObject* a, const btCollisionObject* b) const;
    Collider* ResolveObject(const btCollisionObject* object, int childIndex) const;
    std::vector<Collider*> MembersOf(const Rigidbody* b) const;
    void Notify(Collider* self, Collider* other, bool enter);
    static bool AllowChildPair(const btCollisionShape* a, const btCollisionShape* b);

    Runtime* runtime_;
    std::unique_ptr<Bullet> bt_;
    int fixedHook_ = 0;
    int inputHook_ = 0;
    int users_ = 0;
    int busy_ = 0;
    bool bodiesChanged_ = true;
    // What the last Sync saw, so that a query can skip it when nothing changed since.
    bool membersChanged_ = true;
    unsigned long long syncedTransformChanges_ = 0;
    unsigned long long syncedFieldWrites_ = 0;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<SpringJoint*> joints_;
    std::set<IdPair> ignored_;
    std::map<std::pair<const btCollisionObject*, const btCollisionObject*>, int> ignoredBodies_;
    std::map<IdPair, TriggerPair> touching_;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard_;
    std::vector<float> scratchKey_;
    std::set<const Collider*> warnedSizes_;

    friend class Physics;
};

}  // namespace engine
