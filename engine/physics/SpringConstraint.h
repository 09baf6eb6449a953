#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// A damped spring between a point on body A and a point on body B, as one row of Bullet's
// constraint solver (for engine/physics sources only). Along the line between the two points,
// while their distance d is more than maxDistance + tolerance (or less than minDistance -
// tolerance), the spring pulls (pushes) with k x, x = d - maxDistance (d - minDistance), and
// the damper brakes the rate of change of d with c.
//
// Units and the step: k in newtons per metre, c in newton-seconds per metre, masses in kg.
// For one step h the row applies the impulse of backward (implicit) Euler on the line,
//     lambda = (h k x + (h^2 k + h c) s) / (1 + w (h^2 k + h c)),
// where s is the rate at which d grows at the step's start (gravity and other forces of the
// step included) and w = 1 / (effective mass along the line) from both bodies' masses and
// inertias at the two points. A 1 kg point then moves as x'' = -(k/m) x - (c/m) x' does,
// stepped with x_{n+1} = x_n + h v_{n+1}, v_{n+1} = v_n + h (-k x_{n+1} - c v_{n+1}) / m:
// stable for any k, c and h, and a little more damped than the exact motion (at k 800, c 55,
// 1 kg and 50 Hz a 1 m stretch stays under 1 cm from the 14th step on, 0.28 s, where the exact
// motion takes 0.22 s).
//
// As Bullet's own springs do (btGeneric6DofSpring2Constraint), the row is a velocity target
// whose impulse is bounded by the spring's: contacts solved in the same pass can hold the body
// back (a wall in front of a pulled crate stops it), but the spring never pushes harder than
// its impulse.
class SpringConstraint : public btTypedConstraint {
public:
    SpringConstraint(btRigidBody& a, btRigidBody& b);

    // Anchor points in each body's own frame (B's frame is the world for the fixed body).
    btVector3 pivotA{0, 0, 0};
    btVector3 pivotB{0, 0, 0};
    btScalar spring = 0;
    btScalar damper = 0;
    btScalar minDistance = 0;
    btScalar maxDistance = 0;
    btScalar tolerance = 0;

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    // Whether the row acts this step, with its line, stretch and the points' offsets.
    bool Measure();

    btVector3 normal_{0, 0, 0};   // unit, from A's point to B's
    btVector3 offsetA_{0, 0, 0};  // A's point from A's centre of mass
    btVector3 offsetB_{0, 0, 0};
    btScalar stretch_ = 0;
};

}  // namespace engine
