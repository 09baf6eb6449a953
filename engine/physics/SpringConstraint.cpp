#include "engine/physics/SpringConstraint.h"

#include <algorithm>

namespace engine {

namespace {

// The velocity of a body's point at `offset` from its centre of mass at the start of the
// solve: its velocity plus what the step's forces (gravity among them) add, as the solver sees it.
btVector3 PointVelocity(const btRigidBody& body, const btVector3& offset, btScalar h) {
    btVector3 v = body.getLinearVelocity() + body.getTotalForce() * body.getInvMass() * h;
    btVector3 w = body.getAngularVelocity() + body.getInvInertiaTensorWorld() * body.getTotalTorque() * h;
    return v + w.cross(offset);
}

// 1 / effective mass of a body's point at `offset` along `n`.
btScalar InverseMass(const btRigidBody& body, const btVector3& offset, const btVector3& n) {
    btVector3 turn = offset.cross(n);
    return body.getInvMass() + turn.dot(body.getInvInertiaTensorWorld() * turn);
}

}  // namespace

// The type only names the constraint in Bullet's debug drawing and serialisation, neither used.
SpringConstraint::SpringConstraint(btRigidBody& a, btRigidBody& b) : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b) {}

bool SpringConstraint::Measure() {
    const btRigidBody& a = getRigidBodyA();
    const btRigidBody& b = getRigidBodyB();
    btVector3 pa = a.getCenterOfMassTransform() * pivotA;
    btVector3 pb = b.getCenterOfMassTransform() * pivotB;
    btVector3 d = pb - pa;
    btScalar distance = d.length();
    if (distance < btScalar(1e-6)) return false;
    if (distance > maxDistance + tolerance)
        stretch_ = distance - maxDistance;
    else if (distance < minDistance - tolerance)
        stretch_ = distance - minDistance;
    else
        return false;
    normal_ = d / distance;
    offsetA_ = pa - a.getCenterOfMassPosition();
    offsetB_ = pb - b.getCenterOfMassPosition();
    btScalar w = InverseMass(a, offsetA_, normal_) + InverseMass(b, offsetB_, normal_);
    return w > btScalar(0) && (spring > 0 || damper > 0);
}

void SpringConstraint::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = Measure() ? 1 : 0;
    info->nub = info->m_numConstraintRows;
}

void SpringConstraint::getInfo2(btConstraintInfo2* info) {
    const btRigidBody& a = getRigidBodyA();
    const btRigidBody& b = getRigidBodyB();
    const btVector3& n = normal_;
    btVector3 turnA = offsetA_.cross(n);
    btVector3 turnB = offsetB_.cross(n);
    // Row: the rate at which A's point closes on B's along n; a positive impulse pulls them together.
    for (int i = 0; i < 3; ++i) {
        info->m_J1linearAxis[i] = n[i];
        info->m_J1angularAxis[i] = turnA[i];
        info->m_J2linearAxis[i] = -n[i];
        info->m_J2angularAxis[i] = -turnB[i];
    }
    btScalar h = btScalar(1) / info->fps;
    btScalar w = InverseMass(a, offsetA_, n) + InverseMass(b, offsetB_, n);
    btScalar grow = (PointVelocity(b, offsetB_, h) - PointVelocity(a, offsetA_, h)).dot(n);
    btScalar g = h * h * spring + h * damper;
    btScalar impulse = (h * spring * stretch_ + g * grow) / (btScalar(1) + w * g);
    // The closing rate that impulse leaves, as the row's target, within the spring's impulse.
    info->m_constraintError[0] = -(grow - w * impulse);
    info->m_lowerLimit[0] = std::min(btScalar(0), impulse);
    info->m_upperLimit[0] = std::max(btScalar(0), impulse);
    info->cfm[0] = 0;
}

}  // namespace engine
