/*
 * Keeps Bullet and the components of one runtime in agreement and advances the simulation. Enabled
 * colliders, bodies and joints register in three lists; Sync copies their state into Bullet, and
 * Step syncs, applies joints and forces, runs Bullet, writes poses back and reports triggers last.
 * Replaced shapes wait in graveyard_ while busy_, which counts nested syncs and steps, is above
 * zero. The change flags and the transform counter let a caller ask NeedsSync before paying for a
 * Sync.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace engine {

// queries_ keeps a reference to *bt_, so bt_ must stay declared before queries_ in the class;
// members are initialised in declaration order.
PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(&runtime), bt_(std::make_unique<BulletWorld>()), queries_(*bt_) {}

PhysicsWorld::~PhysicsWorld() {
    // The runtime destroys every object before its systems, so the members are gone by now.
    graveyard_.clear();
}

void PhysicsWorld::Run(FramePhase phase) {
    if (phase == FramePhase::FixedStep) {
        Step(runtime_->clock().fixedDeltaTime());
    } else if (phase == FramePhase::Input) {
        float alpha = Alpha();
        for (Rigidbody* b : bodies_) b->WriteInterpolated(alpha);
    }
}

void PhysicsWorld::Bury(std::unique_ptr<btCollisionShape> shape) { graveyard_.push_back(std::move(shape)); }

// ------------------------------------------------------------------------------- members

void PhysicsWorld::Add(Collider* c) {
    if (c->added()) return;
    c->JoinWorld();
    changed_ = true;
    colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
    // A destroyed member calls Remove again after being disabled, so the second call must do
    // nothing.
    if (!c->added()) return;
    changed_ = true;
    // The list entry goes first, because RebuildCompound gathers a body's parts from colliders_
    // and would otherwise find this one there.
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    if (Rigidbody* b = c->LeaveBody()) RebuildCompound(b);  // the body must let go of the shape before it goes
    c->LeaveWorld(*bt_);
    triggers_.Forget(c);
}

// Kept apart from Remove, so ignored pairs survive while a collider is merely disabled and enabled
// again.
void PhysicsWorld::ForgetCollider(Collider* c) { filter_.Forget(c); }

void PhysicsWorld::Add(Rigidbody* b) {
    if (b->added()) return;
    b->JoinWorld();
    bodies_.push_back(b);
    bodiesChanged_ = true;
}

void PhysicsWorld::Remove(Rigidbody* b) {
    if (!b->added()) return;
    b->LeaveWorld(*bt_);
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
    // Colliders and joints hold pointers to the body, so they must drop them before the component
    // can go away. The flag set below makes the next Sync pass force to the colliders.
    for (Collider* c : colliders_) c->ForgetBody(b);
    for (SpringJoint* j : joints_) j->ForgetBody(b->bulletBody(), *this);
    bodiesChanged_ = true;
}

void PhysicsWorld::Add(SpringJoint* j) {
    if (j->added()) return;
    j->JoinWorld();
    joints_.push_back(j);
}

void PhysicsWorld::Remove(SpringJoint* j) {
    if (!j->added()) return;
    j->LeaveWorld(*this);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

// ------------------------------------------------------------------------------- sync

bool PhysicsWorld::NeedsSync() const {
    return changed_ || bodiesChanged_ || syncedTransformChanges_ != runtime_->transformChanges();
}

void PhysicsWorld::Sync() {
    // The order matters: bodies get their settings and enter Bullet, colliders sync and may leave
    // a body's shape dirty, dirty compounds are rebuilt, and Place runs last because it skips a
    // body that is not in Bullet.
    ++busy_;
    ++syncCount_;
    bool force = bodiesChanged_;
    bodiesChanged_ = false;
    for (Rigidbody* b : bodies_) {
        b->ApplySettings(*bt_);
        if (!b->inBullet()) b->AddToBullet(*bt_);
    }
    for (Collider* c : colliders_) c->Sync(*this, force);
    for (Rigidbody* b : bodies_)
        if (b->shapeDirty()) RebuildCompound(b);
    for (Rigidbody* b : bodies_) b->Place();
    graveyard_.clear();
    changed_ = false;
    // Read at the end, so transform changes counted during the sync itself do not ask for another
    // one.
    syncedTransformChanges_ = runtime_->transformChanges();
    --busy_;
}

void PhysicsWorld::RebuildCompound(Rigidbody* b) {
    std::vector<Collider*> parts;
    for (Collider* c : colliders_)
        if (c->bodyPart() == b && c->shape()) parts.push_back(c);
    b->RebuildShape(parts, *this);
    // Old shapes are referenced by nothing now; they go unless a sync or step is running.
    if (busy_ == 0) graveyard_.clear();
}

// ------------------------------------------------------------------------------- stepping

float PhysicsWorld::Alpha() const {
    // With time 1.03, fixedTime 1.02 and a step of 0.02 the result is 0.5, halfway between the
    // last two poses. The subtraction is done in double because late in a run both times are large
    // and close together.
    const FrameClock& clock = runtime_->clock();
    double alpha = (clock.time() - clock.fixedTime()) / clock.fixedDeltaTime();
    return static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    ++busy_;
    Sync();
    for (SpringJoint* j : joints_) j->Apply(*this);
    for (Rigidbody* b : bodies_) b->ApplyForces();
    // Zero substeps makes Bullet advance by exactly dt in one step, without its own accumulator or
    // interpolation; the runtime's clock already does the pacing.
    bt_->world.stepSimulation(dt, 0, dt);
    float alpha = Alpha();
    for (Rigidbody* b : bodies_) b->WriteBack(alpha);
    // Triggers riding on bodies follow them before the overlap test.
    for (Collider* c : colliders_)
        if (c->isTrigger() && c->attachedAtSync()) c->Sync(*this, false);
    // Changes are collected in full before delivery, so a handler that adds or removes colliders
    // does not alter colliders_ while detection reads it. busy_ is still raised then, which keeps
    // shapes buried by handlers alive until the clear below.
    std::vector<TriggerTracker::Change> changes = triggers_.Detect(colliders_, *bt_, filter_);
    TriggerTracker::Deliver(changes);
    graveyard_.clear();
    --busy_;
}

// ------------------------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit& hit) {
    // Does not sync: the answer reflects the last state given to Bullet, so a caller that needs
    // current poses syncs first.
    return queries_.Raycast(origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   bool hitTriggers) {
    return queries_.OverlapSphere(position, radius, layerMask, hitTriggers);
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    filter_.SetIgnored(a, b, ignore);
    // Contacts already made between them are dropped, so the change holds from the next step.
    auto objectOf = [](const Collider* c) -> const btCollisionObject* {
        // A collider that is part of a body is represented in Bullet by that body, so the pairs of
        // the whole body are cleaned, not just those of the part. Both colliders must be non-null.
        if (Rigidbody* body = c->bodyPart(); body && body->bulletBody()) return body->bulletBody();
        return c->standalone();
    };
    bt_->CleanPairs(objectOf(a));
    bt_->CleanPairs(objectOf(b));
}

}  // namespace engine
