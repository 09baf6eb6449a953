#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Physics is a static front of the game's (ray casts, overlaps, settings), with no object to ask:
// it works on the physics world of the world the game runs in. Null when there is none (nothing
// physical was made yet).
PhysicsWorld* CurrentWorld() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->Find<PhysicsWorld>() : nullptr;
}

// The same world, made when there is none, for a setting.
PhysicsWorld* SettingsWorld() {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) Log::Warning("A physics setting was made outside a running world; it is ignored.");
    return runtime ? &runtime->Get<PhysicsWorld>() : nullptr;
}

// The same world, brought up to date for a query; null when there is none.
PhysicsWorld* QueryWorld() {
    PhysicsWorld* world = CurrentWorld();
    if (world && world->autoSyncTransforms() && world->NeedsSync()) world->Sync();
    return world;
}

bool HitsTriggers(PhysicsWorld& world, QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::UseGlobal) return world.queriesHitTriggers();
    return triggers == QueryTriggerInteraction::Collide;
}

}  // namespace

bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = CurrentWorld();
    return !world || world->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = SettingsWorld()) world->SetQueriesHitTriggers(hit);
}

bool Physics::autoSyncTransforms() {
    PhysicsWorld* world = CurrentWorld();
    return !world || world->autoSyncTransforms();
}

void Physics::SetAutoSyncTransforms(bool sync) {
    if (PhysicsWorld* world = SettingsWorld()) world->SetAutoSyncTransforms(sync);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = CurrentWorld()) world->Sync();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Error("Refused a ray cast with a position, direction or length that is not a number.");
        return false;
    }
    PhysicsWorld* world = QueryWorld();
    return world && world->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(*world, triggers), hit);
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
    return world->OverlapSphere(position, radius, layerMask, HitsTriggers(*world, triggers));
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) {
        Log::Warning("IgnoreCollision needs two colliders; nothing changed.");
        return;
    }
    if (a == b) return;
    // Colliders that never woke belong to no world and touch nothing yet.
    if (PhysicsWorld* world = CurrentWorld()) world->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
    if (!a || !b) return false;
    PhysicsWorld* world = CurrentWorld();
    return world && world->IsIgnored(a, b);
}

}  // namespace engine

