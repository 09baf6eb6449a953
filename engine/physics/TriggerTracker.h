#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/object/Ref.h"

namespace engine {

class Collider;
class CollisionFilter;
struct BulletWorld;

// Which colliders are inside which trigger colliders, step after step: a pair that starts to
// overlap is an entry, one that stops is an exit. Entries and exits go to every component of
// both colliders' objects (and of the rigid bodies they ride on), after the step.
class TriggerTracker {
public:
    struct Change {
        Ref<Collider> trigger;
        Ref<Collider> other;
        bool enter;
    };

    // The changes since the last call, for the triggers among `colliders`.
    std::vector<Change> Detect(const std::vector<Collider*>& colliders, BulletWorld& bullet,
                               const CollisionFilter& filter);
    // Calls OnTriggerEnter / OnTriggerExit; a callback may destroy anything.
    static void Deliver(const std::vector<Change>& changes);
    // Forgets the pairs of a collider leaving the world (no exit is reported).
    void Forget(const Collider* c);

private:
    using IdPair = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        IdPair key;
        std::size_t found;  // order of finding: the first of two finds of one pair is kept
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    static void Notify(Collider* self, Collider* other, bool enter);

    // Both sorted by key. A step with nothing entering or leaving allocates nothing: the lists
    // and the contact test's result keep their room from step to step.
    std::vector<Pair> touching_;
    std::vector<Pair> now_;
    std::vector<Collider*> found_;
};

}  // namespace engine
