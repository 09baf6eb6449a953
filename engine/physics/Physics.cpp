#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool g_queriesHitTriggers = true;
bool g_autoSync = true;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The current runtime's world, brought up to date for a query; null when there is none.
PhysicsWorld* QueryWorld() {
    Runtime* runtime = Runtime::CurrentOrNull();
    PhysicsWorld* world = runtime ? PhysicsWorld::Find(runtime) : nullptr;
    if (world && g_autoSync && world->NeedsSync()) world->Sync();
    return world;
}

bool HitsTriggers(QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::UseGlobal) return g_queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}

}  // namespace

bool Physics::queriesHitTriggers() { return g_queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { g_queriesHitTriggers = hit; }
bool Physics::autoSyncTransforms() { return g_autoSync; }
void Physics::SetAutoSyncTransforms(bool sync) { g_autoSync = sync; }

void Physics::SyncTransforms() {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (PhysicsWorld* world = runtime ? PhysicsWorld::Find(runtime) : nullptr) world->Sync();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Error("Refused a ray cast with a position, direction or length that is not a number.");
        return false;
    }
    PhysicsWorld* world = QueryWorld();
    return world && world->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    if (!Finite(position) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("Refused a sphere overlap test with a position or radius that is not a finite number of at least 0.");
        return {};
    }
    PhysicsWorld* world = QueryWorld();
    if (!world) return {};
    return world->OverlapSphere(position, radius, layerMask, HitsTriggers(triggers));
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) {
        Log::Warning("IgnoreCollision needs two colliders; nothing changed.");
        return;
    }
    if (a == b) return;
    // Colliders that never woke belong to no world and touch nothing yet.
    Runtime* runtime = Runtime::CurrentOrNull();
    if (PhysicsWorld* world = runtime ? PhysicsWorld::Find(runtime) : nullptr) world->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
    if (!a || !b) return false;
    Runtime* runtime = Runtime::CurrentOrNull();
    PhysicsWorld* world = runtime ? PhysicsWorld::Find(runtime) : nullptr;
    return world && world->IsIgnored(a, b);
}

}  // namespace engine

