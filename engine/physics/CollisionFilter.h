#pragma once

#include <cstdint>
#include <set>
#include <utility>

class btCollisionShape;

namespace engine {

class Collider;

// Which pairs of colliders do not meet: those switched apart by Physics.IgnoreCollision, until
// one of them is destroyed. Bullet asks it for every pair of shapes it is about to test (a
// body's shape is a compound of its colliders, so Bullet's own per-object ignore list would
// switch off whole bodies). Bodies a spring joint keeps apart are Bullet's own business.
class CollisionFilter {
public:
    bool IsIgnored(const Collider* a, const Collider* b) const;
    void SetIgnored(const Collider* a, const Collider* b, bool ignore);
    // Drops every setting that names this collider.
    void Forget(const Collider* c);

    // Whether the colliders of two child shapes ignore each other (a compound's parts).
    static bool ShapesIgnored(const btCollisionShape* a, const btCollisionShape* b);

private:
    using IdPair = std::pair<std::uint64_t, std::uint64_t>;
    std::set<IdPair> ignored_;
};

}  // namespace engine
