#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;

// Which pairs do not meet: colliders switched apart by Physics.IgnoreCollision (until one of
// them is destroyed), and rigid bodies a spring joint keeps from colliding (counted, since
// several joints may tie the same two bodies).
class CollisionFilter {
public:
    bool IsIgnored(const Collider* a, const Collider* b) const;
    void SetIgnored(const Collider* a, const Collider* b, bool ignore);
    // Drops every setting that names this collider.
    void Forget(const Collider* c);

    bool BodiesKeptApart(const btCollisionObject* a, const btCollisionObject* b) const;
    void KeepApart(const btCollisionObject* a, const btCollisionObject* b);
    void LetMeet(const btCollisionObject* a, const btCollisionObject* b);

    // Whether the colliders of two child shapes ignore each other (a compound's parts).
    static bool ShapesIgnored(const btCollisionShape* a, const btCollisionShape* b);

private:
    using IdPair = std::pair<std::uint64_t, std::uint64_t>;
    using BodyPair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    std::set<IdPair> ignored_;
    std::map<BodyPair, int> keptApart_;
};

}  // namespace engine
