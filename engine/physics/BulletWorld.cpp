#include "engine/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/CollisionFilter.h"

namespace engine {

namespace {

// Child shapes of compounds meet unless their two colliders ignore each other.
bool AllowChildPair(const btCollisionShape* a, const btCollisionShape* b) {
    return !CollisionFilter::ShapesIgnored(a, b);
}

}  // namespace

BulletWorld::BulletWorld() {
    world.setGravity(btVector3(0, kGravity, 0));
    // Static colliders update their bounds themselves when they move.
    world.setForceUpdateAllAabbs(false);
    // A body that a stiff spring presses against a wall needs more than Bullet's default 10
    // solver passes, or it creeps into the wall and through it.
    world.getSolverInfo().m_numIterations = 20;
    // Bullet keeps these callbacks process-wide; they only read the colliders' own worlds.
    gCompoundChildShapePairCallback = &AllowChildPair;
    gCompoundCompoundChildShapePairCallback = &AllowChildPair;
}

BulletWorld::~BulletWorld() {
    // Components remove their Bullet objects before the world goes; anything left is let go here.
    auto& objects = world.getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) world.removeCollisionObject(objects[i]);
}

Collider* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderTag) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound()) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

void BulletWorld::CleanPairs(const btCollisionObject* object) {
    if (!object || !object->getBroadphaseHandle()) return;
    world.getPairCache()->cleanProxyFromPairs(const_cast<btCollisionObject*>(object)->getBroadphaseHandle(),
                                              &dispatcher);
}

}  // namespace engine
