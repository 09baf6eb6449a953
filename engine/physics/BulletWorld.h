#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ContinuousDynamicsWorld.h"

namespace engine {

class Collider;

// The Bullet objects of one physics world and what its collision objects stand for. For
// engine/physics sources only.
struct BulletWorld {
    // What a Bullet collision object stands for (its user index).
    static constexpr int kColliderTag = 1;  // a collider standing alone; user pointer = Collider
    static constexpr int kBodyTag = 2;      // a rigid body; user pointer = Rigidbody, children = colliders

    // Broadphase groups: which kinds of objects make contact pairs at all.
    static constexpr int kDynamicGroup = 1;
    static constexpr int kStaticGroup = 2;
    static constexpr int kKinematicGroup = 4;
    static constexpr int kTriggerGroup = 8;  // triggers are tested by the world itself after each step
    static constexpr int kEmptyGroup = 16;   // bodies without colliders

    static constexpr float kGravity = -9.81f;
    // Bullet multiplies the two frictions of a contact; this gives 0.6 between any two colliders.
    static constexpr float kFriction = 0.7745967f;

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // The collider a collision object (and, for a body, its child shape) stands for.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    // Contacts already made with this object are dropped.
    void CleanPairs(const btCollisionObject* object);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    ContinuousDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace engine
