#include "engine/physics/PhysicsWorld.h"

#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace engine {

namespace {

// What a Bullet collision object stands for (its user index).
constexpr int kColliderTag = 1;  // a collider standing alone; user pointer = Collider
constexpr int kBodyTag = 2;      // a rigid body; user pointer = Rigidbody, children = colliders

// Broadphase groups: which kinds of objects make contact pairs at all.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr int kTriggerGroup = 8;   // triggers are tested by the world itself after each step
constexpr int kEmptyGroup = 16;    // bodies without colliders

constexpr float kGravity = -9.81f;
// Bullet multiplies the two frictions of a contact; this gives 0.6 between any two colliders.
constexpr float kFriction = 0.7745967f;
// Longest ray Bullet is asked for: float hit fractions keep well under a millimetre of it.
constexpr float kMaxRayLength = 10000.0f;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q.normalized()), ToBt(p)); }

bool Finite(float f) { return std::isfinite(f); }
bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

std::map<const Runtime*, std::unique_ptr<PhysicsWorld>>& Worlds() {
    static std::map<const Runtime*, std::unique_ptr<PhysicsWorld>> worlds;
    return worlds;
}

}  // namespace

// ------------------------------------------------------------------------------- Bullet parts

struct PhysicsWorld::Bullet {
    // Broadphase pairs: the group masks, then bodies a spring joint keeps apart.
    struct PairFilter : btOverlapFilterCallback {
        PhysicsWorld* owner = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            return !owner->BodiesIgnored(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                         static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

namespace {

// Nearest accepted hit along a ray; colliders are filtered one by one (a body's parts may differ
// in layer).
struct NearestRay : btCollisionWorld::RayResultCallback {
    std::function<Collider*(const btCollisionObject*, int)> resolve;
    std::function<bool(const Collider*)> accept;
    Collider* best = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        int tag = object->getUserIndex();
        if (tag == kColliderTag) return accept(static_cast<const Collider*>(object->getUserPointer()));
        return tag == kBodyTag && object->getCollisionShape()->isCompound();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = resolve(r.m_collisionObject, child);
        if (!c || !accept(c)) return m_closestHitFraction;
        best = c;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Every collider whose shape touches or overlaps the probe object's.
struct Touching : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::function<Collider*(const btCollisionObjectWrapper*, int)> resolve;
    std::function<bool(const btCollisionObject*)> wants;
    std::function<bool(const Collider*)> accept;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != probe && wants(object);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        bool firstIsProbe = w0->getCollisionObject() == probe;
        Collider* c = firstIsProbe ? resolve(w1, index1) : resolve(w0, index0);
        if (c && std::find(found.begin(), found.end(), c) == found.end() && accept(c)) found.push_back(c);
        return 0;
    }
};


// Exact ray tests in a shape's own frame (origin o, unit direction d): the entry distance, or
// false when the ray misses, starts inside, or enters beyond maxT.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, float maxT, float& t, btVector3& normal) {
    float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t0 = (-h[i] - o[i]) * inv, t1 = (h[i] - o[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0, axis = i;
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0.0f || enter > maxT) return false;
    t = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, float r, float maxT, float& t, btVector3& normal) {
    float b = o.dot(d);
    float c = o.length2() - r * r;
    if (c < 0.0f) return false;  // starts inside
    float disc = b * b - c;
    if (disc < 0.0f || b > 0.0f) return false;
    t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxT) return false;
    normal = (o + d * t) / r;
    return true;
}

// A capsule along `axis` with the centres of its caps at +-half on that axis.
bool RayCapsule(const btVector3& o, const btVector3& d, int axis, float half, float r, float maxT, float& t,
                btVector3& normal) {
    btVector3 a(0, 0, 0);
    a[axis] = 1.0f;
    // Inside: the nearest point of the core segment is within r.
    float along = std::clamp(o[axis], -half, half);
    if ((o - a * along).length2() < r * r) return false;
    float best = BT_LARGE_FLOAT;
    btVector3 bestNormal;
    // The side: the infinite cylinder, cut to the segment.
    btVector3 op = o - a * o[axis], dp = d - a * d[axis];
    float qa = dp.length2();
    if (qa > 1e-12f) {
        float qb = op.dot(dp), qc = op.length2() - r * r;
        float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
            float tc = (-qb - std::sqrt(disc)) / qa;
            float y = o[axis] + d[axis] * tc;
            if (tc >= 0.0f && y >= -half && y <= half) {
                best = tc;
                bestNormal = (op + dp * tc) / r;
            }
        }
    }
    // The caps.
    for (float end : {-half, half}) {
        float tc;
        btVector3 n;
        if (RaySphere(o - a * end, d, r, BT_LARGE_FLOAT, tc, n) && tc < best) best = tc, bestNormal = n;
    }
    if (best > maxT) return false;
    t = best;
    normal = bestNormal;
    return true;
}

// The nearest hit of one convex primitive posed at `pose`; false for other shapes.
bool RayPrimitive(const btCollisionShape* shape, const btTransform& pose, const btVector3& from, const btVector3& dir,
                  float maxT, bool& handled, float& t, btVector3& normal) {
    handled = true;
    btVector3 o = pose.invXform(from);
    btVector3 d = pose.getBasis().transpose() * dir;
    bool hit = false;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), maxT, t, normal);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(o, d, static_cast<const btSphereShape*>(shape)->getRadius(), maxT, t, normal);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            hit = RayCapsule(o, d, capsule->getUpAxis(), capsule->getHalfHeight(), capsule->getRadius(), maxT, t, normal);
            break;
        }
        default:
            handled = false;
            return false;
    }
    if (hit) normal = pose.getBasis() * normal;
    return hit;
}

}  // namespace

// ------------------------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime), bt_(std::make_unique<Bullet>()) {
    bt_->world.setGravity(btVector3(0, kGravity, 0));
    // Static colliders update their bounds themselves when they move.
    bt_->world.setForceUpdateAllAabbs(false);
    // A body that a stiff spring presses against a wall needs more than Bullet's default 10
    // solver passes, or it creeps into the wall and through it.
    bt_->world.getSolverInfo().m_numIterations = 20;
    bt_->filter.owner = this;
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    gCompoundChildShapePairCallback = &PhysicsWorld::AllowChildPair;
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld::AllowChildPair;

    const Runtime* key = &runtime;
    fixedHook_ = runtime.AddHook(FramePhase::FixedStep, [key] {
        PhysicsWorld* world = Find(key);
        if (!world) return;
        world->Step(key->clock().fixedDeltaTime());
        if (world->users_ == 0) Destroy(key);
    });
    inputHook_ = runtime.AddHook(FramePhase::Input, [key] {
        if (PhysicsWorld* world = Find(key)) world->WriteInterpolated(world->Alpha());
    });
}

PhysicsWorld::~PhysicsWorld() {
    runtime_->RemoveHook(fixedHook_);
    runtime_->RemoveHook(inputHook_);
    // Components remove their Bullet objects before the world goes; anything left is let go here.
    auto& objects = bt_->world.getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) bt_->world.removeCollisionObject(objects[i]);
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
    auto& worlds = Worlds();
    auto it = worlds.find(&runtime);
    if (it != worlds.end()) return *it->second;
    auto world = std::unique_ptr<PhysicsWorld>(new PhysicsWorld(runtime));
    PhysicsWorld& ref = *world;
    worlds.emplace(&runtime, std::move(world));
    return ref;
}

PhysicsWorld* PhysicsWorld::Find(const Runtime* runtime) {
    auto& worlds = Worlds();
    auto it = worlds.find(runtime);
    return it == worlds.end() ? nullptr : it->second.get();
}

void PhysicsWorld::Destroy(const Runtime* runtime) { Worlds().erase(runtime); }

void PhysicsWorld::Register() { ++users_; }

void PhysicsWorld::Unregister() {
    if (--users_ == 0 && busy_ == 0) Destroy(runtime_);  // nothing of this may run after it
}

// ------------------------------------------------------------------------------- components

void PhysicsWorld::Add(Collider* c) {
    if (c->added_) return;
    c->added_ = true;
    membersChanged_ = true;
    c->synced_ = false;
    c->key_.clear();
    colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c->added_) return;
    c->added_ = false;
    membersChanged_ = true;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    if (Rigidbody* b = c->body_) {
        c->body_ = nullptr;
        RebuildCompound(b);  // the body must let go of the shape before it goes
    }
    RemoveStandalone(c);
    c->shape_.reset();
    c->key_.clear();
    c->attached_ = nullptr;
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first.first == c->instanceId() || it->first.second == c->instanceId())
            it = touching_.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld::ForgetCollider(Collider* c) {
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        if (it->first == c->instanceId() || it->second == c->instanceId())
            it = ignored_.erase(it);
        else
            ++it;
    }
    warnedSizes_.erase(c);
}

void PhysicsWorld::Prepare(Rigidbody* b) {
    if (b->body_) return;
    b->compound_ = std::make_unique<btEmptyShape>();
    float mass = Finite(b->mass) && b->mass > 0.0f ? b->mass : 1.0f;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b->compound_.get(), btVector3(mass, mass, mass));
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    b->body_ = std::make_unique<btRigidBody>(info);
    b->body_->setUserPointer(b);
    b->body_->setUserIndex(kBodyTag);
}

void PhysicsWorld::Add(Rigidbody* b) {
    if (b->added_) return;
    Prepare(b);
    b->added_ = true;
    b->compoundDirty_ = true;
    b->settingsApplied_ = false;
    b->versionKnown_ = false;
    Transform* t = b->transform();
    btTransform pose = Pose(t->position(), t->rotation());
    b->body_->setWorldTransform(pose);
    b->body_->setInterpolationWorldTransform(pose);
    b->previousPosition_ = b->currentPosition_ = t->position();
    b->previousRotation_ = b->currentRotation_ = t->rotation();
    b->scale_ = t->lossyScale();
    bodies_.push_back(b);
    bodiesChanged_ = true;
}

void PhysicsWorld::Remove(Rigidbody* b) {
    if (!b->added_) return;
    b->added_ = false;
    if (b->inWorld_) RemoveBodyFromBullet(b);
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
    for (Collider* c : colliders_) {
        if (c->body_ == b) c->body_ = nullptr;
        if (c->attached_ == b) c->attached_ = nullptr;
        c->synced_ = false;
    }
    for (SpringJoint* j : joints_)
        if (j->ignoredA_ == b->body_.get() || j->ignoredB_ == b->body_.get()) SetJointIgnore(j, nullptr, nullptr);
    bodiesChanged_ = true;
}

void PhysicsWorld::Add(SpringJoint* j) {
    if (j->added_) return;
    j->added_ = true;
    joints_.push_back(j);
}

void PhysicsWorld::Remove(SpringJoint* j) {
    if (!j->added_) return;
    j->added_ = false;
    SetJointIgnore(j, nullptr, nullptr);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

// ------------------------------------------------------------------------------- sync

bool PhysicsWorld::NeedsSync() const {
    return membersChanged_ || bodiesChanged_ || syncedTransformChanges_ != Transform::changeCount() ||
           syncedFieldWrites_ != TypeRegistry::fieldWriteCount();
}

void PhysicsWorld::Sync() {
    ++busy_;
    bool force = bodiesChanged_;
    bodiesChanged_ = false;
    for (Rigidbody* b : bodies_) {
        ApplySettings(b);
        if (!b->inWorld_) AddBodyToBullet(b);
    }
    for (Collider* c : colliders_) SyncCollider(c, force);

    bool anyDirty = false;
    for (Rigidbody* b : bodies_) anyDirty = anyDirty || b->compoundDirty_;
    if (anyDirty) {
        for (Rigidbody* b : bodies_)
            if (b->compoundDirty_) RebuildCompound(b);
    }
    for (Rigidbody* b : bodies_) PlaceBody(b);
    graveyard_.clear();
    membersChanged_ = false;
    syncedTransformChanges_ = Transform::changeCount();
    syncedFieldWrites_ = TypeRegistry::fieldWriteCount();
    --busy_;
}

void PhysicsWorld::SyncCollider(Collider* c, bool force) {
    Transform* t = c->transform();
    unsigned long long version = t->version();
    if (!force && c->synced_ && version == c->version_ && c->key_.size() >= 4 &&
        c->key_[0] == (c->isTrigger ? 1.0f : 0.0f) && c->key_[1] == c->center.x && c->key_[2] == c->center.y &&
        c->key_[3] == c->center.z && c->ShapeKeyMatches(c->key_.data() + 4, c->key_.size() - 4))
        return;  // the common case: nothing changed
    scratchKey_.clear();
    scratchKey_.push_back(c->isTrigger ? 1.0f : 0.0f);
    scratchKey_.push_back(c->center.x);
    scratchKey_.push_back(c->center.y);
    scratchKey_.push_back(c->center.z);
    c->AppendShapeKey(scratchKey_);
    bool keyChanged = scratchKey_ != c->key_;
    if (!keyChanged && c->synced_ && version == c->version_ && !force) return;

    if (keyChanged && !std::all_of(scratchKey_.begin(), scratchKey_.end(), [](float f) { return Finite(f); })) {
        if (warnedSizes_.insert(c).second)
            Log::Error("Refused a collider centre or size that is not a finite number; the last good one stays.", c);
        if (c->key_.empty()) return;  // nothing good to go back to: the collider waits for a good value
        c->center = Vector3(c->key_[1], c->key_[2], c->key_[3]);
        c->RestoreShapeKey(c->key_.data() + 4);
        keyChanged = false;
    }

    Vector3 scale = Abs(t->lossyScale());
    bool rebuild = keyChanged || !c->shape_ || scale != c->builtScale_;
    if (rebuild) {
        if (c->shape_) graveyard_.push_back(std::move(c->shape_));
        c->shape_ = c->BuildShape(scale);
        c->shape_->setUserPointer(c);
        c->key_ = scratchKey_;
        c->builtScale_ = scale;
    }

    Rigidbody* attached = c->attachedRigidbody();
    c->attached_ = attached;
    Rigidbody* target = (attached && !c->isTrigger && attached->added_) ? attached : nullptr;
    if (target != c->body_) {
        if (c->body_) c->body_->compoundDirty_ = true;
        if (target) {
            RemoveStandalone(c);
            target->compoundDirty_ = true;
        }
        c->body_ = target;
    }

    if (Rigidbody* b = c->body_) {
        // The pose relative to the body, composed from local values so that it stays exact while
        // the body moves.
        Vector3 p = c->center;
        Quaternion q = Quaternion::identity();
        Transform* bodyTransform = b->transform();
        for (Transform* step = t; step && step != bodyTransform; step = step->parent()) {
            p = step->localRotation() * Vector3::Scale(step->localScale(), p) + step->localPosition();
            q = step->localRotation() * q;
        }
        p = Vector3::Scale(bodyTransform->lossyScale(), p);
        if (rebuild || p != c->localPosition_ || !(q.x == c->localRotation_.x && q.y == c->localRotation_.y &&
                                                   q.z == c->localRotation_.z && q.w == c->localRotation_.w)) {
            c->localPosition_ = p;
            c->localRotation_ = q;
            b->compoundDirty_ = true;
        }
    } else {
        if (rebuild) RemoveStandalone(c);  // a new shape needs fresh contact pairs
        SyncStandalone(c);
    }
    c->version_ = version;
    c->synced_ = true;
}

void PhysicsWorld::SyncStandalone(Collider* c) {
    Transform* t = c->transform();
    if (!c->object_) {
        c->object_ = std::make_unique<btCollisionObject>();
        c->object_->setUserPointer(c);
        c->object_->setUserIndex(kColliderTag);
        c->object_->setFriction(kFriction);
    }
    btCollisionObject* o = c->object_.get();
    o->setCollisionShape(c->shape_.get());
    o->setWorldTransform(Pose(t->TransformPoint(c->center), t->rotation()));
    if (!o->getBroadphaseHandle()) {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        if (c->isTrigger)
            bt_->world.addCollisionObject(o, kTriggerGroup, 0);
        else
            bt_->world.addCollisionObject(o, kStaticGroup, kDynamicGroup);
    } else {
        bt_->world.updateSingleAabb(o);
    }
}

void PhysicsWorld::RemoveStandalone(Collider* c) {
    if (c->object_ && c->object_->getBroadphaseHandle()) bt_->world.removeCollisionObject(c->object_.get());
}

std::vector<Collider*> PhysicsWorld::MembersOf(const Rigidbody* b) const {
    std::vector<Collider*> members;
    for (Collider* c : colliders_)
        if (c->body_ == b && c->shape_) members.push_back(c);
    return members;
}

void PhysicsWorld::RebuildCompound(Rigidbody* b) {
    std::vector<Collider*> members = MembersOf(b);
    bool wasIn = b->inWorld_;
    if (wasIn) RemoveBodyFromBullet(b);

    std::unique_ptr<btCollisionShape> shape;
    btVector3 inertia(1, 1, 1);
    if (members.empty()) {
        shape = std::make_unique<btEmptyShape>();
        b->hasShape_ = false;
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(members.size()));
        for (Collider* m : members)
            compound->addChildShape(btTransform(ToBt(m->localRotation_), ToBt(m->localPosition_)), m->shape_.get());
        const Collider* only = members.size() == 1 ? members[0] : nullptr;
        if (only && only->localPosition_ == Vector3::zero() && only->localRotation_.w == 1.0f)
            only->shape_->calculateLocalInertia(1.0f, inertia);
        else
            compound->calculateLocalInertia(1.0f, inertia);
        shape = std::move(compound);
        b->hasShape_ = true;
    }
    b->localInertia_ = FromBt(inertia);
    b->body_->setCollisionShape(shape.get());
    if (b->compound_) graveyard_.push_back(std::move(b->compound_));
    b->compound_ = std::move(shape);
    b->settingsApplied_ = false;  // mass properties and sweeps follow the new shape
    ApplySettings(b);
    b->compoundDirty_ = false;
    if (wasIn || b->added_) AddBodyToBullet(b);
    // Old shapes may still be referenced by nothing now; free them unless a sync is running.
    if (busy_ == 0) graveyard_.clear();
}

void PhysicsWorld::ApplySettings(Rigidbody* b) {
    auto refuse = [b](float& field, float good, const char* what, bool positive) {
        bool bad = !Finite(field) || field < 0.0f || (positive && field <= 0.0f);
        if (!bad) return;
        Log::Error(std::string("Refused a rigid body ") + what + " of " + std::to_string(field) + "; kept " +
                       std::to_string(good) + ".",
                   b);
        field = good;
    };
    refuse(b->mass, b->appliedMass_, "mass", true);
    refuse(b->drag, b->appliedDrag_, "drag", false);
    refuse(b->angularDrag, b->appliedAngularDrag_, "angular drag", false);
    b->appliedDrag_ = b->drag;
    b->appliedAngularDrag_ = b->angularDrag;

    bool changed = !b->settingsApplied_ || b->isKinematic != b->appliedKinematic_ || b->mass != b->appliedMass_ ||
                   b->useGravity != b->appliedGravity_ || b->collisionDetectionMode != b->appliedDetection_;
    if (!changed) return;
    btRigidBody* body = b->body_.get();
    bool wasIn = b->inWorld_;
    if (wasIn) RemoveBodyFromBullet(b);

    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b->isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        // No velocity spike from where it was before.
        body->setInterpolationWorldTransform(body->getWorldTransform());
    } else {
        body->setMassProps(b->mass, ToBt(b->localInertia_ * b->mass));
    }
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();
    int bodyFlags = body->getFlags();
    body->setFlags(b->useGravity ? (bodyFlags & ~BT_DISABLE_WORLD_GRAVITY) : (bodyFlags | BT_DISABLE_WORLD_GRAVITY));
    body->setGravity(b->useGravity ? btVector3(0, kGravity, 0) : btVector3(0, 0, 0));

    if (b->collisionDetectionMode != CollisionDetectionMode::Discrete && !b->isKinematic && b->hasShape_) {
        btVector3 centre;
        btScalar radius = 0;
        b->compound_->getBoundingSphere(centre, radius);
        body->setCcdMotionThreshold(radius * 0.5f);
        body->setCcdSweptSphereRadius(radius * 0.5f);
    } else {
        body->setCcdMotionThreshold(0.0f);
        body->setCcdSweptSphereRadius(0.0f);
    }

    b->appliedMass_ = b->mass;
    b->appliedKinematic_ = b->isKinematic;
    b->appliedGravity_ = b->useGravity;
    b->appliedDetection_ = b->collisionDetectionMode;
    b->settingsApplied_ = true;
    if (wasIn) AddBodyToBullet(b);
}

void PhysicsWorld::AddBodyToBullet(Rigidbody* b) {
    if (b->inWorld_) return;
    int group = kEmptyGroup, mask = 0;
    if (b->hasShape_) {
        group = b->isKinematic ? kKinematicGroup : kDynamicGroup;
        mask = b->isKinematic ? kDynamicGroup : (kDynamicGroup | kStaticGroup | kKinematicGroup);
    }
    bt_->world.addRigidBody(b->body_.get(), group, mask);
    if (!b->useGravity) b->body_->setGravity(btVector3(0, 0, 0));
    // Bodies never fall asleep: a floor taken away or a joint pulling always moves them.
    b->body_->forceActivationState(DISABLE_DEACTIVATION);
    b->inWorld_ = true;
}

void PhysicsWorld::RemoveBodyFromBullet(Rigidbody* b) {
    if (!b->inWorld_) return;
    bt_->world.removeRigidBody(b->body_.get());
    b->inWorld_ = false;
}

void PhysicsWorld::PlaceBody(Rigidbody* b) {
    if (!b->inWorld_) return;
    btRigidBody* body = b->body_.get();
    Transform* t = b->transform();
    unsigned long long version = t->version();
    bool moved = !b->versionKnown_ || version != b->version_;
    if (!moved && !b->movePosition_ && !b->moveRotation_) return;
    btTransform pose = body->getWorldTransform();
    if (moved) {
        pose = Pose(t->position(), t->rotation());
        b->scale_ = t->lossyScale();
    }
    if (b->movePosition_) pose.setOrigin(ToBt(*b->movePosition_));
    if (b->moveRotation_) pose.setRotation(ToBt(b->moveRotation_->normalized()));
    b->movedThisStep_ = b->movedThisStep_ || b->movePosition_ || b->moveRotation_;
    b->movePosition_.reset();
    b->moveRotation_.reset();
    body->setWorldTransform(pose);
    if (!b->isKinematic) {
        // A dynamic body is placed there; a kinematic one travels there during the next step.
        body->setInterpolationWorldTransform(pose);
        b->previousPosition_ = b->currentPosition_ = FromBt(pose.getOrigin());
        b->previousRotation_ = b->currentRotation_ = FromBt(pose.getRotation());
    }
    b->version_ = version;
    b->versionKnown_ = true;
}

// ------------------------------------------------------------------------------- stepping

float PhysicsWorld::Alpha() const {
    const FrameClock& clock = runtime_->clock();
    double alpha = (clock.time() - clock.fixedTime()) / clock.fixedDeltaTime();
    return static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    ++busy_;
    Sync();
    ApplyJoints(dt);
    ApplyForcesAndDamping(dt);
    bt_->world.stepSimulation(dt, 0, dt);
    WriteBack(Alpha());
    // Triggers riding on bodies follow them before the overlap test.
    for (Collider* c : colliders_)
        if (c->isTrigger && c->attached_) SyncCollider(c, false);
    std::vector<std::pair<TriggerPair, bool>> events;
    DetectTriggers(events);
    Deliver(events);
    graveyard_.clear();
    --busy_;
}

void PhysicsWorld::ApplyForcesAndDamping(float dt) {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->isKinematic) {
            b->pendingVelocity_ = b->pendingAcceleration_ = Vector3::zero();
            continue;
        }
        btRigidBody* body = b->body_.get();
        btVector3 v = body->getLinearVelocity() + ToBt(b->pendingVelocity_ + b->pendingAcceleration_ * dt);
        btVector3 w = body->getAngularVelocity();
        v *= 1.0f / (1.0f + b->drag * dt);
        w *= 1.0f / (1.0f + b->angularDrag * dt);
        body->setLinearVelocity(v);
        body->setAngularVelocity(w);
        b->pendingVelocity_ = b->pendingAcceleration_ = Vector3::zero();
    }
}

void PhysicsWorld::ApplyJoints(float dt) {
    for (SpringJoint* j : joints_) {
        Rigidbody* a = nullptr;
        for (Rigidbody* candidate : j->gameObject()->GetComponents<Rigidbody>())
            if (candidate->added_ && candidate->inWorld_) a = candidate;
        if (!a) {
            if (!j->warnedNoBody_) Log::Warning("A spring joint needs a rigid body on its own object; it pulls nothing.", j);
            j->warnedNoBody_ = true;
            continue;
        }
        j->warnedNoBody_ = false;
        Rigidbody* b = j->connectedBody.get();
        if (b && !(b->added_ && b->inWorld_)) b = nullptr;

        // Settings: non-finite (or negative strength) values are refused.
        float* fields[5] = {&j->spring, &j->damper, &j->minDistance, &j->maxDistance, &j->tolerance};
        bool bad = false;
        for (int i = 0; i < 5; ++i) {
            float& f = *fields[i];
            if (!Finite(f) || (i < 2 && f < 0.0f)) {
                bad = true;
                f = j->good_[i];
            }
            j->good_[i] = f;
        }
        if (!Finite(j->anchor)) {
            bad = true;
            j->anchor = j->goodAnchor_;
        }
        if (!Finite(j->connectedAnchor)) {
            bad = true;
            j->connectedAnchor = j->goodConnectedAnchor_;
        }
        if (bad) Log::Error("Refused a spring joint setting that is not a finite number (or a negative strength).", j);
        j->goodAnchor_ = j->anchor;
        j->goodConnectedAnchor_ = j->connectedAnchor;

        btRigidBody* ba = a->body_.get();
        btRigidBody* bb = b ? b->body_.get() : nullptr;
        btVector3 pa = ba->getWorldTransform() * ToBt(Vector3::Scale(a->scale_, j->anchor));
        if (j->autoConfigureConnectedAnchor &&
            (!j->configured_ || j->configuredFor_ != b || j->configuredAnchor_ != j->anchor)) {
            Vector3 world = FromBt(pa);
            j->connectedAnchor = bb ? SafeDivide(FromBt(bb->getWorldTransform().invXform(pa)), b->scale_) : world;
            j->goodConnectedAnchor_ = j->connectedAnchor;
        }
        j->configured_ = true;
        j->configuredFor_ = b;
        j->configuredAnchor_ = j->anchor;

        if (!j->enableCollision && bb)
            SetJointIgnore(j, ba, bb);
        else
            SetJointIgnore(j, nullptr, nullptr);

        btVector3 pb = bb ? bb->getWorldTransform() * ToBt(Vector3::Scale(b->scale_, j->connectedAnchor))
                          : ToBt(j->connectedAnchor);
        btVector3 d = pb - pa;
        float distance = d.length();
        if (distance < 1e-6f) continue;
        btVector3 n = d / distance;
        float stretch;
        if (distance > j->maxDistance + j->tolerance)
            stretch = distance - j->maxDistance;
        else if (distance < j->minDistance - j->tolerance)
            stretch = distance - j->minDistance;
        else
            continue;

        btVector3 ra = pa - ba->getCenterOfMassPosition();
        btVector3 va = ba->getVelocityInLocalPoint(ra);
        btVector3 rb(0, 0, 0), vb(0, 0, 0);
        if (bb) {
            rb = pb - bb->getCenterOfMassPosition();
            vb = bb->getVelocityInLocalPoint(rb);
        }
        float w = ba->computeImpulseDenominator(pa, n) + (bb ? bb->computeImpulseDenominator(pb, n) : 0.0f);
        if (!(w > 0.0f)) continue;
        // Implicit spring and damper along n (stable for any strength and step):
        //   rate' = (rate - dt w k x) / (1 + dt w (k dt + c)),  impulse = (rate - rate') / w
        float rate = (vb - va).dot(n);
        float k = j->spring, c = j->damper;
        float newRate = (rate - dt * w * k * stretch) / (1.0f + dt * w * (k * dt + c));
        float impulse = (rate - newRate) / w;
        if (!Finite(impulse)) continue;
        ba->applyImpulse(n * impulse, ra);
        if (bb && !b->isKinematic) bb->applyImpulse(-n * impulse, rb);
    }
}

void PhysicsWorld::WriteBack(float alpha) {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_) continue;
        const btTransform& pose = b->body_->getWorldTransform();
        Transform* t = b->transform();
        if (b->isKinematic) {
            b->previousPosition_ = b->currentPosition_ = FromBt(pose.getOrigin());
            b->previousRotation_ = b->currentRotation_ = FromBt(pose.getRotation());
            if (!b->movedThisStep_) continue;
            b->movedThisStep_ = false;
            t->SetPositionAndRotation(b->currentPosition_, b->currentRotation_);
        } else {
            b->previousPosition_ = b->currentPosition_;
            b->previousRotation_ = b->currentRotation_;
            b->currentPosition_ = FromBt(pose.getOrigin());
            b->currentRotation_ = FromBt(pose.getRotation());
            if (b->interpolation == RigidbodyInterpolation::Interpolate)
                t->SetPositionAndRotation(Vector3::Lerp(b->previousPosition_, b->currentPosition_, alpha),
                                          Quaternion::Slerp(b->previousRotation_, b->currentRotation_, alpha));
            else
                t->SetPositionAndRotation(b->currentPosition_, b->currentRotation_);
        }
        b->version_ = t->version();
        b->versionKnown_ = true;
    }
}

void PhysicsWorld::WriteInterpolated(float alpha) {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->isKinematic || b->interpolation != RigidbodyInterpolation::Interpolate) continue;
        Transform* t = b->transform();
        if (!b->versionKnown_ || t->version() != b->version_) continue;  // moved by someone: placed at the next sync
        t->SetPositionAndRotation(Vector3::Lerp(b->previousPosition_, b->currentPosition_, alpha),
                                  Quaternion::Slerp(b->previousRotation_, b->currentRotation_, alpha));
        b->version_ = t->version();
    }
}

// ------------------------------------------------------------------------------- triggers

void PhysicsWorld::DetectTriggers(std::vector<std::pair<TriggerPair, bool>>& events) {
    std::map<IdPair, TriggerPair> now;
    for (Collider* t : colliders_) {
        if (!t->isTrigger || !t->object_ || !t->object_->getBroadphaseHandle()) continue;
        Touching cb;
        cb.probe = t->object_.get();
        cb.resolve = [this](const btCollisionObjectWrapper* w, int index) -> Collider* {
            if (auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer())) return c;
            return ResolveObject(w->getCollisionObject(), index);
        };
        bool triggerHasBody = t->attached_ != nullptr;
        cb.wants = [triggerHasBody](const btCollisionObject* o) {
            if (o->getUserIndex() == kBodyTag) return o->getCollisionShape()->isCompound();
            if (o->getUserIndex() != kColliderTag) return false;
            auto* c = static_cast<const Collider*>(o->getUserPointer());
            return triggerHasBody || c->attached_ != nullptr;
        };
        cb.accept = [this, t](const Collider* c) {
            if (c == t || !c->added_) return false;
            if (!t->attached_ && !c->attached_) return false;
            if (t->attached_ && t->attached_ == c->attached_) return false;
            return !IsIgnored(t, c);
        };
        bt_->world.contactTest(t->object_.get(), cb);
        for (Collider* c : cb.found) {
            IdPair key = std::minmax(t->instanceId(), c->instanceId());
            now.emplace(key, TriggerPair{Ref<Collider>(t), Ref<Collider>(c)});
        }
    }
    for (auto& [key, pair] : now)
        if (!touching_.count(key)) events.emplace_back(pair, true);
    for (auto& [key, pair] : touching_) {
        if (now.count(key)) continue;
        Collider* a = pair.trigger.get();
        Collider* b = pair.other.get();
        if (a && b && a->added_ && b->added_) events.emplace_back(pair, false);
    }
    touching_ = std::move(now);
}

void PhysicsWorld::Notify(Collider* self, Collider* other, bool enter) {
    std::vector<Ref<GameObject>> targets{Ref<GameObject>(self->gameObject())};
    if (self->attached_ && self->attached_->gameObject() != self->gameObject())
        targets.emplace_back(self->attached_->gameObject());
    Ref<Collider> otherRef(other);
    for (auto& target : targets) {
        std::vector<Ref<Component>> components;
        if (GameObject* go = target.get())
            for (auto& comp : go->components()) components.emplace_back(comp.get());
        for (auto& ref : components) {
            Component* comp = ref.get();
            Collider* o = otherRef.get();
            if (!comp || !o) continue;
            if (enter)
                comp->OnTriggerEnter(o);
            else
                comp->OnTriggerExit(o);
        }
    }
}

void PhysicsWorld::Deliver(std::vector<std::pair<TriggerPair, bool>>& events) {
    for (auto& [pair, enter] : events) {
        Ref<Collider> a = pair.trigger, b = pair.other;
        if (a && b) Notify(a.get(), b.get(), enter);
        if (a && b) Notify(b.get(), a.get(), enter);
    }
}

// ------------------------------------------------------------------------------- queries

Collider* PhysicsWorld::ResolveObject(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kColliderTag) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound()) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

bool PhysicsWorld::ColliderMatches(const Collider* c, int layerMask, bool hitTriggers) const {
    if (!c || !c->added_ || !c->gameObject()) return false;
    if (c->isTrigger && !hitTriggers) return false;
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit& hit) {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    float length = std::min(maxDistance, kMaxRayLength);

    // Bullet's tree finds the candidates; boxes, spheres and capsules are met exactly here, and
    // meshes through Bullet.
    struct Candidates : btBroadphaseRayCallback {
        PhysicsWorld* world;
        btVector3 from, dir;
        float length;
        int mask;
        bool triggers;
        Collider* best = nullptr;
        float bestT;
        btVector3 bestNormal{0, 0, 0};

        void Offer(Collider* c, const btCollisionShape* shape, const btTransform& pose, btCollisionObject* object) {
            if (!world->ColliderMatches(c, mask, triggers)) return;
            float t;
            btVector3 n;
            bool handled;
            if (RayPrimitive(shape, pose, from, dir, bestT, handled, t, n)) {
                best = c, bestT = t, bestNormal = n;
            } else if (!handled) {
                NearestRay mesh;
                mesh.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest |
                                btTriangleRaycastCallback::kF_FilterBackfaces;
                mesh.m_closestHitFraction = bestT / length;
                mesh.resolve = [c](const btCollisionObject*, int) { return c; };
                mesh.accept = [](const Collider*) { return true; };
                btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), from + dir * length);
                btCollisionWorld::rayTestSingle(rayFrom, rayTo, object, shape, pose, mesh);
                if (mesh.best) best = c, bestT = mesh.m_closestHitFraction * length, bestNormal = mesh.normal;
            }
        }

        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex() == kColliderTag) {
                auto* c = static_cast<Collider*>(object->getUserPointer());
                Offer(c, object->getCollisionShape(), object->getWorldTransform(), object);
            } else if (object->getUserIndex() == kBodyTag && object->getCollisionShape()->isCompound()) {
                auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
                for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                    const btCollisionShape* child = compound->getChildShape(i);
                    Offer(static_cast<Collider*>(child->getUserPointer()), child,
                          object->getWorldTransform() * compound->getChildTransform(i), object);
                }
            }
            return true;
        }
    } cb;
    cb.world = this;
    cb.from = ToBt(origin);
    cb.dir = ToBt(dir);
    cb.length = length;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.bestT = length;
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = cb.dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / cb.dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    // Bullet walks the whole segment it is given, so a long ray goes out in growing pieces and
    // stops after the first piece that holds a hit.
    for (float start = 0.0f, end = std::min(length, 4.0f);; start = end, end = std::min(length, end * 4.0f)) {
        cb.m_lambda_max = end - start;
        bt_->broadphase.rayTest(cb.from + cb.dir * start, cb.from + cb.dir * end, cb);
        if (cb.best || end >= length) break;
    }
    if (!cb.best) return false;
    hit.collider = cb.best;
    hit.distance = cb.bestT;
    hit.point = origin + dir * cb.bestT;
    hit.normal = FromBt(cb.bestNormal).normalized();
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   bool hitTriggers) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(Pose(position, Quaternion::identity()));
    Touching cb;
    cb.probe = &probe;
    cb.resolve = [this](const btCollisionObjectWrapper* w, int index) -> Collider* {
        if (auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer())) return c;
        return ResolveObject(w->getCollisionObject(), index);
    };
    cb.wants = [this, layerMask, hitTriggers](const btCollisionObject* o) {
        if (o->getUserIndex() == kBodyTag) return o->getCollisionShape()->isCompound();
        return o->getUserIndex() == kColliderTag &&
               ColliderMatches(static_cast<const Collider*>(o->getUserPointer()), layerMask, hitTriggers);
    };
    cb.accept = [this, layerMask, hitTriggers](const Collider* c) { return ColliderMatches(c, layerMask, hitTriggers); };
    bt_->world.contactTest(&probe, cb);
    return cb.found;
}

// ------------------------------------------------------------------------------- ignoring

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
    if (ignored_.empty()) return false;
    return ignored_.count(std::minmax(a->instanceId(), b->instanceId())) != 0;
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    IdPair key = std::minmax(a->instanceId(), b->instanceId());
    if (ignore)
        ignored_.insert(key);
    else
        ignored_.erase(key);
    // Contacts already made between them are dropped, so the change holds from the next step.
    CleanPairs(ObjectOf(a));
    CleanPairs(ObjectOf(b));
}

bool PhysicsWorld::AllowChildPair(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb || !ca->world_) return true;
    return !ca->world_->IsIgnored(ca, cb);
}

bool PhysicsWorld::BodiesIgnored(const btCollisionObject* a, const btCollisionObject* b) const {
    if (ignoredBodies_.empty()) return false;
    return ignoredBodies_.count(std::minmax(a, b)) != 0;
}

void PhysicsWorld::SetJointIgnore(SpringJoint* j, const btCollisionObject* a, const btCollisionObject* b) {
    if (j->ignoredA_ == a && j->ignoredB_ == b) return;
    if (j->ignoredA_) {
        std::pair<const btCollisionObject*, const btCollisionObject*> key = std::minmax(j->ignoredA_, j->ignoredB_);
        auto it = ignoredBodies_.find(key);
        if (it != ignoredBodies_.end() && --it->second <= 0) ignoredBodies_.erase(it);
        CleanPairs(j->ignoredA_);
    }
    j->ignoredA_ = a;
    j->ignoredB_ = b;
    if (a && b) {
        ++ignoredBodies_[std::minmax(a, b)];
        CleanPairs(a);
    }
}

const btCollisionObject* PhysicsWorld::ObjectOf(const Collider* c) const {
    if (c->body_ && c->body_->body_) return c->body_->body_.get();
    return c->object_.get();
}

void PhysicsWorld::CleanPairs(const btCollisionObject* object) {
    if (!object || !object->getBroadphaseHandle()) return;
    bt_->world.getPairCache()->cleanProxyFromPairs(const_cast<btCollisionObject*>(object)->getBroadphaseHandle(),
                                                   &bt_->dispatcher);
}

}  // namespace engine
