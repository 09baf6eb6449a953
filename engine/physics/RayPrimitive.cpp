/*
 * Solves ray hits in closed form: a box by intersecting slabs, a sphere by a quadratic, a capsule
 * as an open cylinder with a sphere at either end. Hit carries the ray into the shape's frame,
 * picks the solver by Bullet's shape type and turns the normal back to world space. The pose is a
 * rotation and translation without scale, so the direction keeps unit length and t is also the
 * world distance. On false, t and normal may hold leftovers and must not be read.
 */
#include "engine/physics/RayPrimitive.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <btBulletDynamicsCommon.h>

namespace engine {

bool RayPrimitive::Box(const btVector3& o, const btVector3& d, const btVector3& h, float maxT, float& t,
                       btVector3& normal) {
    float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    // Each axis narrows the span in which the ray is between both faces; the last face entered is
    // the one hit. From (-5, 0, 0) along +x against half extents of 1, x gives 4 to 6, so t is 4
    // and the normal (-1, 0, 0).
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless it starts
        // between them.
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
    // A negative entry means the box is behind or around the origin. Starting exactly on a face
    // and heading in gives 0, which counts as a hit.
    if (axis < 0 || enter < 0.0f || enter > maxT) return false;
    t = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

bool RayPrimitive::Sphere(const btVector3& o, const btVector3& d, float r, float maxT, float& t, btVector3& normal) {
    float b = o.dot(d);
    float c = o.length2() - r * r;
    if (c < 0.0f) return false;  // starts inside
    float disc = b * b - c;
    // From outside, a positive b means the ray heads away. From (-5, 0, 0) along +x with r 1, b is
    // -5, c is 24 and disc is 1, so t is 4.
    if (disc < 0.0f || b > 0.0f) return false;
    t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxT) return false;
    normal = (o + d * t) / r;
    return true;
}

bool RayPrimitive::Capsule(const btVector3& o, const btVector3& d, int axis, float half, float r, float maxT, float& t,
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
    // A ray along the axis has no sideways part to divide by and can meet just the caps.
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
        // Whole spheres are tested. Their halves hidden inside the cylinder do no harm, because a
        // ray from outside reaches the capsule's surface before them.
        if (Sphere(o - a * end, d, r, BT_LARGE_FLOAT, tc, n) && tc < best) best = tc, bestNormal = n;
    }
    if (best > maxT) return false;
    t = best;
    normal = bestNormal;
    return true;
}

bool RayPrimitive::Hit(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
                       const btVector3& dir, float maxT, bool& handled, float& t, btVector3& normal) {
    handled = true;
    btVector3 o = pose.invXform(from);
    // The transpose of a rotation is its inverse, so this turns the direction into the shape's
    // frame.
    btVector3 d = pose.getBasis().transpose() * dir;
    bool hit = false;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet stores box extents reduced by the collision margin; this getter gives the
            // full size.
            hit = Box(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), maxT, t, normal);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = Sphere(o, d, static_cast<const btSphereShape*>(shape)->getRadius(), maxT, t, normal);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            hit = Capsule(o, d, capsule->getUpAxis(), capsule->getHalfHeight(), capsule->getRadius(), maxT, t, normal);
            break;
        }
        default:
            handled = false;
            return false;
    }
    if (hit) normal = pose.getBasis() * normal;
    return hit;
}

}  // namespace engine
