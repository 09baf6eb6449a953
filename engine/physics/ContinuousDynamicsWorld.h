#pragma once

#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's discrete world, with its continuous collision detection extended to the bodies of
// this engine (for engine/physics sources only). Bullet sweeps a fast body's CCD sphere from
// where it is to where the step takes it, and stops it at the first thing met, but only for a
// body whose shape is convex; ours are compounds of their colliders, so here the same sweep
// runs for them: a body whose motion this step is longer than its CCD threshold is swept with
// its CCD sphere and its step cut short at the first hit (a collider with contact response, in
// its broadphase mask, and not switched off against the body's colliders). Its velocity is
// kept, so the contact made there is solved at the next step, as Bullet does.
class ContinuousDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override;

private:
    // The fraction of the step that `body` may travel (1: all of it).
    btScalar SweptFraction(btRigidBody& body, btScalar timeStep);

    struct Cut {
        btRigidBody* body;
        btVector3 linear, angular;
    };
    std::vector<Cut> cut_;  // reused from step to step
};

}  // namespace engine
