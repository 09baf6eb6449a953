#pragma once

#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries of the current runtime's physics world, its settings, and collision switches between
// colliders. Queries see every collider as its transform stands now (see autoSyncTransforms).
class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // Whether queries with QueryTriggerInteraction::UseGlobal meet trigger colliders (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Whether a query first brings moved transforms into the physics world (default true). It
    // costs nothing while no transform of the world moved, no collider came or went and no
    // collider setting changed. Off, queries see the poses of the last physics step.
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);
    // Brings moved transforms and changed collider settings into the physics world now.
    static void SyncTransforms();

    // The nearest collider on the ray within maxDistance, on a layer of layerMask. A collider
    // that contains the origin is not met. False (and hit untouched) when nothing is met.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider that touches or overlaps the sphere, on a layer of layerMask.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Switches collisions (and trigger reports) between two colliders off or back on. The
    // setting lasts until one of them is destroyed.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider* a, Collider* b);
};

}  // namespace engine
