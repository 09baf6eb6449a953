#pragma once

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace engine {

// Exact ray tests against boxes, spheres and capsules in the shape's own frame (origin o, unit
// direction d): each gives the entry distance t and the surface normal, or false when the ray
// misses, starts inside, or enters beyond maxT.
class RayPrimitive {
public:
    static bool Box(const btVector3& o, const btVector3& d, const btVector3& halfExtents, float maxT, float& t,
                    btVector3& normal);
    static bool Sphere(const btVector3& o, const btVector3& d, float radius, float maxT, float& t, btVector3& normal);
    // A capsule along `axis` with the centres of its caps at +-half on that axis.
    static bool Capsule(const btVector3& o, const btVector3& d, int axis, float half, float radius, float maxT,
                        float& t, btVector3& normal);

    // The nearest hit of one Bullet primitive posed at `pose`, ray in world space; `handled` is
    // false for shapes that are not one of the three (meshes), which Bullet then tests.
    static bool Hit(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
                    const btVector3& dir, float maxT, bool& handled, float& t, btVector3& normal);
};

}  // namespace engine
