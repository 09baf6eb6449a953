/*
 * Keeps fast compound bodies from passing through thin colliders by shortening their step.
 * integrateTransforms asks SweptFraction how far each active body may travel, scales its
 * velocities by that fraction, lets Bullet integrate, then puts the saved velocities back.
 * SweepResult decides which hits count in the sweep.
 */
#include "engine/physics/ContinuousDynamicsWorld.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"

namespace engine {

namespace {

// The nearest hit of the swept sphere that the body would collide with.
struct SweepResult : btCollisionWorld::ClosestConvexResultCallback {
    SweepResult(const btRigidBody& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self) {
        // The sweep filters as the body itself would. This needs a broadphase handle, which
        // SweptFraction checks before it gets here.
        m_collisionFilterGroup = self.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = self.getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The sphere starts inside its own body, so that body must not count; triggers have no
        // contact response and stop nothing.
        if (other == &self_ || !other->hasContactResponse()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy) && self_.checkCollideWith(other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet reports the child's index in m_triangleIndex.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        // Returning the current closest fraction leaves this hit unrecorded, and the sweep goes on
        // looking behind it.
        if (Ignored(BulletWorld::ColliderOf(result.m_hitCollisionObject, child))) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    // Whether collisions between `hit` and the colliders of the swept body are switched off.
    bool Ignored(const Collider* hit) const {
        const btCollisionShape* shape = self_.getCollisionShape();
        if (!hit || !hit->world() || !shape->isCompound()) return false;
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            auto* own = static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer());
            // The sphere stands for the whole body, so one ignored pair is enough to skip the hit.
            if (own && hit->world()->filter().IsIgnored(own, hit)) return true;
        }
        return false;
    }

    const btRigidBody& self_;
};

}  // namespace

btScalar ContinuousDynamicsWorld::SweptFraction(btRigidBody& body, btScalar timeStep) {
    btScalar threshold2 = body.getCcdSquareMotionThreshold();
    // A threshold of 0 means continuous detection is off for the body, and convex shapes are left
    // to Bullet's own sweep.
    if (threshold2 == 0 || body.isStaticOrKinematicObject() || body.getCollisionShape()->isConvex() ||
        !getDispatchInfo().m_useContinuous || !body.getBroadphaseHandle())
        return 1;
    btTransform predicted;
    body.predictIntegratedTransform(timeStep, predicted);
    const btTransform& now = body.getWorldTransform();
    // Both sides are squared: with a threshold of 0.5 (0.25 squared), a move of 0.4 gives 0.16 and
    // is not swept, while 0.6 gives 0.36 and is.
    if ((predicted.getOrigin() - now.getOrigin()).length2() <= threshold2) return 1;
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    btTransform from(btQuaternion::getIdentity(), now.getOrigin());
    btTransform to(btQuaternion::getIdentity(), predicted.getOrigin());
    SweepResult result(body, from.getOrigin(), to.getOrigin());
    convexSweepTest(&sphere, from, to, result, getDispatchInfo().m_allowedCcdPenetration);
    return result.hasHit() ? result.m_closestHitFraction : btScalar(1);
}

void ContinuousDynamicsWorld::integrateTransforms(btScalar timeStep) {
    cut_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isActive()) continue;
        btScalar fraction = SweptFraction(*body, timeStep);
        if (!(fraction < 1)) continue;
        // Travels only that part of the step, and keeps its speed for the contact it makes there.
        cut_.push_back({body, body->getLinearVelocity(), body->getAngularVelocity()});
        // At 30 units a second and a step of 0.02 a body would move 0.6; a hit at fraction 0.25
        // lowers the speed to 7.5, so it moves 0.15. The loop after the integration restores 30.
        body->setLinearVelocity(body->getLinearVelocity() * fraction);
        body->setAngularVelocity(body->getAngularVelocity() * fraction);
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    for (const Cut& c : cut_) {
        c.body->setLinearVelocity(c.linear);
        c.body->setAngularVelocity(c.angular);
    }
}

}  // namespace engine
